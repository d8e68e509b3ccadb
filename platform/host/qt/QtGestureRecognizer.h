#pragma once

#include "platform/host/qt/QtWindowManager.h"
#include "platform/host/qt/QtWindowManagerWatch.h"
#include "platform/win/Types.h"

#include <QObject>
#include <QPointer>

#include <chrono>
#include <map>
#include <optional>

class QTimer;

namespace host {

class QtHost;

// Tells what the user does to a top-level window from what the platform reports about it.
// A burst of user resizes or moves is one border drag (X11 reports no start or end of one),
// ended when no report came for the settle time. Where the display server tells whether a
// pointer button is down (X11), a drag that began with a button held ends as soon as no button
// is down and no report came for a short quiet time; a drag without a button (a keyboard
// resize), and any drag elsewhere, keeps the settle time.
//
// Under a window manager, which decides a top-level window's maximised bounds and state, a
// report only says that something changed: what the window manager has now is read from the
// X server once the reports that came together are handled, and the window system follows it
// (a maximise with the window manager's rectangle, a restore, a minimise, or a drag); every X
// event that may have changed it is followed so, also one that Qt reports nothing of, and a
// new state once the events about the window paused for a short quiet time. A
// geometry change that comes with or just before a state change is part of it: a drag that
// is still open when a maximise comes leaves the restore bounds where they were. What the host
// itself asked the window manager for is remembered: until the window manager has done it,
// what it still has from before is the echo of that request, not the user's doing.
//
// On a bare display the window system computes every bound itself. For the settle time after
// the host changed a window's state, the geometry and state the platform reports are taken for
// the platform's own echo; the window system's bounds are applied again once it settled. Showing
// a window has no echo there: what is reported after it is the user's.
class QtGestureRecognizer {
public:
    explicit QtGestureRecognizer(QtHost& host) : host_(host) {}
    QtGestureRecognizer(const QtGestureRecognizer&) = delete;
    QtGestureRecognizer& operator=(const QtGestureRecognizer&) = delete;

    void Track(win::HWND hwnd);
    void Forget(win::HWND hwnd);

    // The host just changed the window's state: the platform's answer is its echo.
    void ExpectEcho(win::HWND hwnd);
    // Under a window manager, what it has for the window as far as known (read, or asked for
    // since); nullptr on a bare display.
    const QtWindowManager::Placement* Managed(win::HWND hwnd);
    // The host asked the window manager for this placement of the window.
    void Requested(win::HWND hwnd, const QtWindowManager::Placement& placement);
    // The platform reports a new geometry or window state of the window's widget.
    void GeometryReported(win::HWND hwnd);
    void StateReported(win::HWND hwnd);

    // How long after the last report of a user resize or move the drag ends.
    void SetSettleTime(std::chrono::milliseconds time) { settleTime_ = time; }

private:
    struct Window {
        QPointer<QTimer> settle;
        QPointer<QTimer> release; // asks for the pointer buttons while a held drag runs
        QPointer<QTimer> quiet;   // follows a new state once the events about it paused
        bool echo = false;
        bool held = false; // the running drag began with a pointer button down
        std::chrono::steady_clock::time_point lastReport;
        std::chrono::steady_clock::time_point lastEvent; // under a window manager
        // Under a window manager: what it has, as last read or asked for.
        std::optional<QtWindowManager::Placement> managed;
        // What the host asked for and the window manager has not done yet, and what it had
        // before.
        std::optional<QtWindowManager::Placement> requested;
        std::optional<QtWindowManager::Placement> before;
        bool followPending = false;
        bool geometryPending = false;       // a half maximise waits for the burst to settle
        bool following = false;             // the window system follows the window manager now
        bool restoring = false;             // the window manager restores the window
        QtWindowManager::Placement passing; // the window system's, while following
        std::optional<win::RECT> dragFrom;  // the bounds before the running drag
    };

    Window* Find(win::HWND hwnd);
    // An X event may have changed where the window manager has the X window, or its state.
    void WindowManagerEvent(WId window);
    // The window a report is about, when the host is to act on it itself: not while the host
    // applies its own changes, and not under a window manager, whose result it follows.
    Window* ActedOnByHost(win::HWND hwnd);
    // Under a window manager: the window system follows what the window manager has now.
    void ScheduleFollow(win::HWND hwnd);
    // `settled`: the burst of reports is over; a new geometry ends its drag at once.
    void Follow(win::HWND hwnd, bool settled);
    void FollowPlacement(win::HWND hwnd, const QtWindowManager::Placement& now, bool settled);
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
    QtWindowManagerWatch watch_{[this](WId window) { WindowManagerEvent(window); }};
    std::chrono::milliseconds settleTime_{250};
};

} // namespace host
