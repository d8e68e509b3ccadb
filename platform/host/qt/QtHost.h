#pragma once

#include "platform/host/qt/QtFontLoading.h"
#include "platform/host/qt/QtFonts.h"
#include "platform/host/qt/QtGestureRecognizer.h"
#include "platform/host/qt/QtKeyRepeat.h"
#include "platform/win/Host.h"
#include "platform/win/LogFont.h"
#include "platform/win/PixelBuffer.h"

#include <QPointer>
#include <QString>

#include <chrono>
#include <exception>
#include <map>
#include <memory>
#include <set>
#include <vector>

class QEvent;
class QKeyEvent;
class QMouseEvent;
class QObject;
class QWidget;

namespace host {

class QtInputFilter;
class QtScreen;
class QtWindowMirror;

// The real display: Qt 6 Widgets. It ties the parts together: it creates a mirror (a widget) for
// every window of the window system (QtWindowMirror), reads the screen (QtScreen), repaints what
// the window system invalidated, and reports what the user does through win/UserInput.h, with
// QtGestureRecognizer telling drags and state changes from the platform's echo. It decides no
// geometry: what the user does to a window becomes messages, and the window system's answer is
// applied back to the widget.
//
// Needs a QApplication for its whole life; install it with win::SetHost. It touches no font
// until it first lays out text (a window's widget, a measured or drawn text, a message box):
// then it waits for the fonts being loaded, when it was given them.
class QtHost : public win::Host {
public:
    explicit QtHost(const QtFontLoading* fonts = nullptr);
    ~QtHost() override;
    QtHost(const QtHost&) = delete;
    QtHost& operator=(const QtHost&) = delete;

    void WindowCreated(win::HWND hwnd) override;
    void WindowDestroyed(win::HWND hwnd) override;
    void WindowChanged(win::HWND hwnd) override;
    void FocusChanged(win::HWND hwnd) override;
    void InvalidateWindow(win::HWND hwnd) override;
    void WindowValidated(win::HWND hwnd) override;
    void WindowPainted(win::HWND hwnd) override;
    // The program's icon becomes that of every window.
    void ApplicationIconChanged() override;
    win::SIZE TextExtent(const win::LogFont& font, std::string_view text) override;
    void DrawText(win::PixelBuffer& target, const win::RECT& clip, win::POINT origin,
                  const win::LogFont& font, std::string_view text, std::uint32_t colour) override;
    // A modal Qt message box over the window's widget.
    int ShowMessageBox(win::HWND owner, std::string_view text, std::string_view caption,
                       win::UINT type) override;
    // Processes Qt's events, which deliver the user's input; an exception that a window
    // procedure threw meanwhile is thrown on from here.
    void WaitForEvents(std::chrono::milliseconds timeout) override;

    // The widget that shows a window; nullptr when there is none.
    QWidget* Widget(win::HWND hwnd) const;
    win::HWND WindowOf(const QWidget* widget) const;
    // How many frames the widget of a top-level window has painted.
    int FramesShown(win::HWND hwnd) const;
    QFont Font(const win::LogFont& font) { return fonts_.Font(font); }
    std::string FontFamily(const std::string& faceName, bool bold = false) {
        return fonts_.Family(faceName, bold);
    }

    // How long after the last report of a user resize or move the drag ends.
    void SetDragSettleTime(std::chrono::milliseconds time) { gestures_.SetSettleTime(time); }
    // Takes the primary screen's size, work area and pixels per inch as the window system's
    // screen; when `announce`, as a display change (WM_DISPLAYCHANGE).
    void ReadScreen(bool announce);
    // The session ends (the program was asked to stop): an open message box is closed, every
    // visible top-level window is closed as by its close button; when one stays open, or none
    // was shown yet, the message loop is told to quit.
    void EndSession();

    // What the widgets report. Each is ignored while the host itself changes the widgets.
    void UserGeometry(win::HWND hwnd) { gestures_.GeometryReported(hwnd); }
    void UserWindowState(win::HWND hwnd) { gestures_.StateReported(hwnd); }
    void UserActivation(win::HWND hwnd, bool active);
    void UserCloses(win::HWND hwnd);
    void UserKey(win::HWND hwnd, const QKeyEvent& event);
    void UserMouse(win::HWND hwnd, const QMouseEvent& event);
    void UserFocusIn(win::HWND hwnd);
    void UserClicks(win::HWND hwnd);
    void UserEdits(win::HWND hwnd, const QString& text);
    void FramePainted(win::HWND hwnd);
    bool Applying() const { return applying_ > 0; }

    // Brings a window's widget in line with the window system's record again.
    void Reapply(win::HWND hwnd);
    // Runs what a user's gesture causes (or, when not `mayChangeLimits`, a repaint or the
    // host's own query), keeping an exception for WaitForEvents.
    template <class F> void Deliver(F&& action, bool mayChangeLimits = true) {
        limitsStale_ = limitsStale_ || mayChangeLimits;
        ++delivering_;
        try {
            action();
        } catch (...) {
            if (!pending_)
                pending_ = std::current_exception();
        }
        --delivering_;
    }

private:
    QtWindowMirror* Find(win::HWND hwnd) const;
    QWidget* CreateWidget(win::HWND hwnd, bool form);
    void Apply(QtWindowMirror& mirror);
    // Brings the widgets of the windows inside a window, at every depth, in line.
    void ApplyWithin(win::HWND hwnd);
    void ApplyFocus();
    void ScheduleRepaint();
    void RepaintDirty();
    // Asks every shown top-level window for its tracking limits (WM_GETMINMAXINFO) once
    // something may have changed them, and makes them the widget's size limits.
    void ApplyTrackingLimits();
    void RethrowPending();
    void PurgeGraveyard();
    // Before the first text is laid out: waits for the fonts the host was given, and makes the
    // window system's default font Qt's own.
    void AwaitFonts();

    QtFonts fonts_;
    const QtFontLoading* fontLoading_;
    bool fontsReady_ = false;
    QtGestureRecognizer gestures_{*this};
    std::map<win::HWND, std::unique_ptr<QtWindowMirror>> mirrors_;
    std::vector<QPointer<QObject>> graveyard_; // widgets of destroyed windows
    std::set<win::HWND> dirty_;
    std::unique_ptr<QObject> context_; // owns the host's connections
    std::unique_ptr<QtInputFilter> filter_;
    std::unique_ptr<QtScreen> screen_;
    QtKeyRepeat keyRepeat_;
    bool repaintScheduled_ = false;
    bool limitsStale_ = false; // a processed message may have changed tracking limits
    int applying_ = 0;
    int delivering_ = 0;
    std::exception_ptr pending_;
};

} // namespace host
