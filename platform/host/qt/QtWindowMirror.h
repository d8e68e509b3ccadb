#pragma once

#include "platform/host/qt/QtWindowManager.h"
#include "platform/win/LogFont.h"
#include "platform/win/PixelBuffer.h"
#include "platform/win/Types.h"

#include <QFont>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace host {

class QtFonts;

// One window of the window system as a Qt widget: a top-level window becomes a top-level widget
// that shows the window's surface, an edit window a QLineEdit, a button window a tool button, any
// other child window a plain child widget. Apply() brings the widget in line with the window
// system's record of the window; the mirror never decides anything itself.
class QtWindowMirror {
public:
    enum class Kind { Form, Edit, Button, Plain };

    // What applying the window system's record changed, for the host to follow up.
    struct Changes {
        bool resized = false;      // a top-level window's client size changed after its first one
        bool stateChanged = false; // a top-level window's show state changed
        // Under a window manager: what the widget asked the window manager for.
        std::optional<QtWindowManager::Placement> requested;
    };

    QtWindowMirror(win::HWND hwnd, Kind kind, QWidget* widget);

    // The kind of mirror a window needs, from its style and window class.
    static Kind KindOf(win::HWND hwnd);

    win::HWND Hwnd() const { return hwnd_; }
    Kind GetKind() const { return kind_; }
    bool IsForm() const { return kind_ == Kind::Form; }
    QWidget* Widget() const { return widget_.data(); }

    // `managed`: under a window manager, what it has for a top-level window (as last read, or
    // as last asked for). Then only what differs from it is asked for, and never the bounds
    // of a maximised window, which are the window manager's to decide. Without one (a bare
    // display) the window system's bounds are applied, also while maximised: it computes
    // those itself.
    Changes Apply(QtFonts& fonts, const QtWindowManager::Placement* managed = nullptr);

    int Frames() const { return frames_; }
    void CountFrame() { ++frames_; }

private:
    Changes ApplyTopLevel(const QtWindowManager::Placement* managed);
    void ApplyChild(QtFonts& fonts);

    win::HWND hwnd_;
    Kind kind_;
    QPointer<QWidget> widget_;
    int frames_ = 0;
    win::SIZE client_{-1, -1}; // the client size last applied
    std::optional<win::LogFont> font_;
    QFont qfont_; // font_ on the display
    win::PixelBuffer image_;
};

// The pixels as a Qt image, transparency kept.
QImage ImageOf(const win::PixelBuffer& pixels);
// Whether the window system counts the window as visible (its WS_VISIBLE style).
bool IsVisibleStyle(win::HWND hwnd);
// The client area of a top-level window on the screen.
QRect ClientOnScreen(win::HWND hwnd);

} // namespace host
