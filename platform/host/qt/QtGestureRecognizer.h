#pragma once

#include "platform/win/Types.h"

#include <QObject>
#include <QPointer>

#include <chrono>
#include <map>

class QTimer;

namespace host {

class QtHost;

// Tells what the user does to a top-level window from what the platform reports about it.
// A burst of user resizes or moves is one border drag (X11 reports no start or end of one),
// ended when no report came for the settle time. Where the display server tells whether a
// pointer button is down (X11), a drag that began with a button held ends as soon as no button
// is down and no report came for a short quiet time; a drag without a button (a keyboard
// resize), and any drag elsewhere, keeps the settle time. For the settle time after the host
// showed a window or changed its state, the geometry and state the platform reports are taken
// for the platform's own echo (a window manager placing or maximising it), not for the user's;
// the window system's bounds are applied again once it settled.
class QtGestureRecognizer {
public:
    explicit QtGestureRecognizer(QtHost& host) : host_(host) {}
    QtGestureRecognizer(const QtGestureRecognizer&) = delete;
    QtGestureRecognizer& operator=(const QtGestureRecognizer&) = delete;

    void Track(win::HWND hwnd);
    void Forget(win::HWND hwnd);

    // The host just showed the window or changed its state: the platform's answer is its echo.
    void ExpectEcho(win::HWND hwnd);
    // The platform reports a new geometry or window state of the window's widget.
    void GeometryReported(win::HWND hwnd);
    void StateReported(win::HWND hwnd);

    // How long after the last report of a user resize or move the drag ends.
    void SetSettleTime(std::chrono::milliseconds time) { settleTime_ = time; }

private:
    struct Window {
        QPointer<QTimer> settle;
        QPointer<QTimer> release; // asks for the pointer buttons while a held drag runs
        bool echo = false;
        bool held = false; // the running drag began with a pointer button down
        std::chrono::steady_clock::time_point lastReport;
    };

    Window* Find(win::HWND hwnd);
    void StartSettling(Window& window);
    // A drag step was reported; `began`: it began the drag.
    void DragStepped(Window& window, bool began);
    // While a held drag runs: ends it once the button is up and the reports paused.
    void CheckRelease(win::HWND hwnd);
    // The settle time passed: the echo is over, and a drag ends.
    void Settled(win::HWND hwnd);

    QtHost& host_;
    QObject context_; // owns the timers
    std::map<win::HWND, Window> windows_;
    std::chrono::milliseconds settleTime_{250};
};

} // namespace host
