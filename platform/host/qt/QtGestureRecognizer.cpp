#include "platform/host/qt/QtGestureRecognizer.h"

#include "platform/host/qt/QtHost.h"
#include "platform/host/qt/QtPointerButtons.h"
#include "platform/host/qt/QtWindowMirror.h"
#include "platform/win/Geometry.h"
#include "platform/win/UserInput.h"
#include "platform/win/Window.h"

#include <QTimer>
#include <QWidget>

namespace host {

namespace {

// The outer bounds of a top-level window whose client area is at `client` on the screen.
win::RECT OuterBounds(win::HWND hwnd, const QRect& client) {
    const win::POINT origin = win::GetClientOrigin(hwnd);
    const win::SIZE frame = win::GetFrameSize(hwnd);
    const int left = client.x() - origin.x;
    const int top = client.y() - origin.y;
    return {left, top, left + client.width() + frame.cx, top + client.height() + frame.cy};
}

// How often a held drag asks whether the button is still down, and how long after the last
// report of a released drag it ends: the window manager's last resize may follow the release.
constexpr int kReleasePollMs = 8;
constexpr std::chrono::milliseconds kReleaseQuiet{16};
// How long after the last event about a window a new state that the window manager gave it is
// followed: it changes the state and the geometry that goes with it by separate requests.
constexpr std::chrono::milliseconds kStateQuiet{30};

} // namespace

void QtGestureRecognizer::Track(win::HWND hwnd) {
    Window& window = windows_[hwnd];
    window.settle = new QTimer(&context_);
    window.settle->setSingleShot(true);
    QObject::connect(window.settle, &QTimer::timeout, &context_, [this, hwnd] { Settled(hwnd); });
    window.release = new QTimer(&context_);
    window.release->setInterval(kReleasePollMs);
    QObject::connect(window.release, &QTimer::timeout, &context_,
                     [this, hwnd] { CheckRelease(hwnd); });
    window.quiet = new QTimer(&context_);
    window.quiet->setSingleShot(true);
    QObject::connect(window.quiet, &QTimer::timeout, &context_,
                     [this, hwnd] { Follow(hwnd, false); });
}

void QtGestureRecognizer::Forget(win::HWND hwnd) {
    auto it = windows_.find(hwnd);
    if (it == windows_.end())
        return;
    // Their own timeouts may be running: the timers go once those returned.
    for (QTimer* timer :
         {it->second.settle.data(), it->second.release.data(), it->second.quiet.data()}) {
        if (timer) {
            timer->stop();
            QObject::disconnect(timer, nullptr, &context_, nullptr);
            timer->deleteLater();
        }
    }
    windows_.erase(it);
}

QtGestureRecognizer::Window* QtGestureRecognizer::Find(win::HWND hwnd) {
    auto it = windows_.find(hwnd);
    return it == windows_.end() ? nullptr : &it->second;
}

void QtGestureRecognizer::StartSettling(Window& window) {
    if (window.settle)
        window.settle->start(static_cast<int>(settleTime_.count()));
}

void QtGestureRecognizer::ExpectEcho(win::HWND hwnd) {
    if (Window* window = Find(hwnd)) {
        window->echo = true;
        StartSettling(*window);
    }
}

void QtGestureRecognizer::WindowManagerEvent(WId window) {
    for (const auto& [hwnd, tracked] : windows_) {
        const QWidget* widget = host_.Widget(hwnd);
        if (widget && widget->internalWinId() == window) {
            if (!host_.Applying() && QtWindowManager::Present())
                ScheduleFollow(hwnd);
            return;
        }
    }
}

QtGestureRecognizer::Window* QtGestureRecognizer::ActedOnByHost(win::HWND hwnd) {
    Window* window = Find(hwnd);
    if (host_.Applying() || !window || !host_.Widget(hwnd))
        return nullptr;
    if (QtWindowManager::Present()) {
        ScheduleFollow(hwnd);
        return nullptr;
    }
    return window;
}

void QtGestureRecognizer::GeometryReported(win::HWND hwnd) {
    Window* window = ActedOnByHost(hwnd);
    if (!window)
        return;
    QWidget* widget = host_.Widget(hwnd);
    // While minimised or maximised, and while hidden, the window system keeps its bounds.
    if (win::IsIconic(hwnd) || win::IsZoomed(hwnd) || !IsVisibleStyle(hwnd))
        return;
    const QRect now = widget->geometry();
    if (now == ClientOnScreen(hwnd))
        return;
    if (window->echo) {
        ExpectEcho(hwnd); // the platform still settles; the window system's bounds follow
        return;
    }
    const win::RECT outer = OuterBounds(hwnd, now);
    host_.Deliver([&] {
        const bool began = win::UserDragCommand(hwnd) == 0;
        const bool dragging = win::UserDraggedTo(hwnd, outer);
        host_.Reapply(hwnd); // the window system's answer: it may have limited or refused it
        if (Window* again = Find(hwnd); again && dragging)
            DragStepped(*again, began);
    });
}

void QtGestureRecognizer::DragStepped(Window& window, bool began) {
    window.lastReport = std::chrono::steady_clock::now();
    if (began)
        window.held = QtPointerButtons::AnyDown().value_or(false);
    if (!window.held) {
        StartSettling(window);
    } else if (window.release && !window.release->isActive()) {
        window.release->start();
    }
}

void QtGestureRecognizer::CheckRelease(win::HWND hwnd) {
    Window* window = Find(hwnd);
    if (!window)
        return;
    if (!window->held || win::UserDragCommand(hwnd) == 0) {
        window->held = false;
        window->release->stop();
        return;
    }
    const std::optional<bool> down = QtPointerButtons::AnyDown();
    if (down == true)
        return;
    // Without an answer the settle time applies after all.
    const auto quiet = std::chrono::steady_clock::now() - window->lastReport;
    if (quiet < (down.has_value() ? kReleaseQuiet : settleTime_))
        return;
    window->held = false;
    window->release->stop();
    host_.Deliver([&] { win::UserEndDrag(hwnd); });
}

void QtGestureRecognizer::StateReported(win::HWND hwnd) {
    Window* window = ActedOnByHost(hwnd);
    if (!window)
        return;
    QWidget* widget = host_.Widget(hwnd);
    const Qt::WindowStates state = widget->windowState();
    const bool minimized = state.testFlag(Qt::WindowMinimized);
    const bool maximized =
        !minimized && (state.testFlag(Qt::WindowMaximized) || state.testFlag(Qt::WindowFullScreen));
    if (minimized == win::IsIconic(hwnd) && maximized == win::IsZoomed(hwnd))
        return;
    if (window->echo) {
        ExpectEcho(hwnd); // the platform still settles a change the host made
        return;
    }
    host_.Deliver([&] {
        if (minimized)
            win::UserMinimize(hwnd);
        else if (maximized)
            win::UserMaximize(hwnd);
        else
            win::UserRestore(hwnd);
        host_.Reapply(hwnd);
        ExpectEcho(hwnd);
    });
}

const QtWindowManager::Placement* QtGestureRecognizer::Managed(win::HWND hwnd) {
    Window* window = Find(hwnd);
    QWidget* widget = host_.Widget(hwnd);
    if (!window || !widget || !QtWindowManager::Present()) {
        if (window)
            window->managed.reset();
        return nullptr;
    }
    if (window->following) {
        // The window system is on its way to what the window manager has: nothing it passes
        // through on the way is asked for.
        window->passing = {ClientOnScreen(hwnd), win::IsZoomed(hwnd), win::IsIconic(hwnd)};
        return &window->passing;
    }
    if (!window->managed)
        window->managed = QtWindowManager::Read(*widget);
    return window->managed ? &*window->managed : nullptr;
}

void QtGestureRecognizer::Requested(win::HWND hwnd, const QtWindowManager::Placement& placement) {
    Window* window = Find(hwnd);
    if (!window || window->following)
        return;
    if (!window->requested)
        window->before = window->managed;
    window->requested = placement;
    window->managed = placement;
}

void QtGestureRecognizer::ScheduleFollow(win::HWND hwnd) {
    Window* window = Find(hwnd);
    if (!window)
        return;
    window->lastEvent = std::chrono::steady_clock::now();
    if (window->followPending)
        return;
    // After the reports that came with this one: a window manager announces a maximise with
    // a new geometry and a new state, one after the other.
    window->followPending = true;
    QTimer::singleShot(0, &context_, [this, hwnd] { Follow(hwnd, false); });
}

void QtGestureRecognizer::Follow(win::HWND hwnd, bool settled) {
    Window* window = Find(hwnd);
    QWidget* widget = host_.Widget(hwnd);
    if (!window)
        return;
    if (!settled)
        window->followPending = false;
    if (!widget || !IsVisibleStyle(hwnd))
        return;
    const std::optional<QtWindowManager::Placement> now = QtWindowManager::Read(*widget);
    if (!now)
        return;
    if (window->requested) {
        const QtWindowManager::Placement asked = *window->requested;
        const bool done = now->maximized == asked.maximized && now->minimized == asked.minimized &&
                          (asked.maximized || asked.minimized || now->client == asked.client);
        if (!done && window->before && *now == *window->before && !settled) {
            // The window manager has not done it yet; once the burst settled, what it has
            // stands, whatever was asked.
            window->geometryPending = true;
            StartSettling(*window);
            return;
        }
        window->requested.reset();
        window->before.reset();
    }
    const bool stateChange = now->minimized != win::IsIconic(hwnd) ||
                             (!now->minimized && now->maximized != win::IsZoomed(hwnd));
    const bool moved = !now->minimized && now->client != ClientOnScreen(hwnd);
    if (stateChange && !settled) {
        // The X server may be read between the two requests of a state change, and a burst
        // of them (quick toggles) passes through states that do not stand.
        const auto quiet = std::chrono::steady_clock::now() - window->lastEvent;
        if (quiet < kStateQuiet) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(kStateQuiet - quiet);
            window->quiet->start(static_cast<int>(left.count()));
            return;
        }
    }
    if (window->restoring && !stateChange && !now->halfMaximized) {
        // The window manager restores the window to where it had it: when that is where the
        // window system has it, nothing is asked; when it ends elsewhere (the screen changed
        // meanwhile), the window system's restore bounds are asked for once it settled.
        if (moved && !settled) {
            window->geometryPending = true;
            StartSettling(*window);
            return;
        }
        window->restoring = false;
        window->geometryPending = false;
        window->managed = now;
        host_.Reapply(hwnd);
        return;
    }
    window->restoring = false;
    window->managed = now;
    if (now->halfMaximized && !settled) {
        // A window manager may maximise or restore one axis after the other: the window
        // system follows once it is through, or the burst settled.
        window->geometryPending = true;
        StartSettling(*window);
        return;
    }
    window->geometryPending = false;
    if (stateChange || moved)
        FollowPlacement(hwnd, *now, settled);
}

void QtGestureRecognizer::FollowPlacement(win::HWND hwnd, const QtWindowManager::Placement& now,
                                          bool settled) {
    const win::RECT outer = OuterBounds(hwnd, now.client);
    Window* window = Find(hwnd);
    if (!window)
        return;
    window->following = true;
    bool dragging = false;
    bool began = false;
    host_.Deliver([&] {
        if (now.minimized) {
            win::UserMinimize(hwnd);
        } else if (now.maximized) {
            // A drag still open now was the maximise's geometry, which a window manager may
            // announce before the state: the window is restored to where it was before it.
            const std::optional<win::RECT> restore =
                win::UserDragCommand(hwnd) != 0 ? window->dragFrom : std::nullopt;
            if (win::IsIconic(hwnd))
                win::UserRestore(hwnd);
            win::UserMaximizedTo(hwnd, outer);
            win::WINDOWPLACEMENT placement;
            if (restore && win::GetWindowPlacement(hwnd, &placement)) {
                placement.rcNormalPosition = *restore;
                placement.showCmd = win::SW_SHOWNA; // the state stays
                win::SetWindowPlacement(hwnd, &placement);
            }
        } else if (win::IsIconic(hwnd) || win::IsZoomed(hwnd)) {
            win::UserRestore(hwnd); // to the window system's restore bounds
            window->restoring = true;
        } else {
            began = win::UserDragCommand(hwnd) == 0;
            if (began)
                window->dragFrom = win::GetWindowBounds(hwnd);
            dragging = win::UserDraggedTo(hwnd, outer);
            if (dragging && settled)
                win::UserEndDrag(hwnd); // the burst is over
        }
    });
    if ((window = Find(hwnd))) {
        window->following = false;
        // Unless it is there already, the window manager is on its way to the restore bounds.
        window->restoring = window->restoring && now.client != ClientOnScreen(hwnd);
        if (window->restoring && window->managed)
            window->managed->client = ClientOnScreen(hwnd);
        if (window->restoring) {
            // Its last report may have come already: once it settled, where it ended is read.
            window->geometryPending = true;
            StartSettling(*window);
        }
    }
    host_.Reapply(hwnd); // asks for what the window system has and the window manager has not
    if ((window = Find(hwnd)) && dragging && !settled)
        DragStepped(*window, began);
}

void QtGestureRecognizer::Settled(win::HWND hwnd) {
    Window* window = Find(hwnd);
    if (!window)
        return;
    if (window->echo) {
        window->echo = false;
        host_.Reapply(hwnd); // back to the window system's bounds, whatever the platform made
    }
    if (window->geometryPending)
        Follow(hwnd, true);
    if (win::UserDragCommand(hwnd) != 0)
        host_.Deliver([&] { win::UserEndDrag(hwnd); });
}

} // namespace host
