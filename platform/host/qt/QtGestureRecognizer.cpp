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

// How often a held drag asks whether the button is still down, and how long after the last
// report of a released drag it ends: the window manager's last resize may follow the release.
constexpr int kReleasePollMs = 8;
constexpr std::chrono::milliseconds kReleaseQuiet{16};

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
}

void QtGestureRecognizer::Forget(win::HWND hwnd) {
    auto it = windows_.find(hwnd);
    if (it == windows_.end())
        return;
    // Their own timeouts may be running: the timers go once those returned.
    for (QTimer* timer : {it->second.settle.data(), it->second.release.data()}) {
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

void QtGestureRecognizer::GeometryReported(win::HWND hwnd) {
    Window* window = Find(hwnd);
    QWidget* widget = host_.Widget(hwnd);
    if (host_.Applying() || !window || !widget)
        return;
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
    const win::POINT origin = win::GetClientOrigin(hwnd);
    const win::SIZE frame = win::GetFrameSize(hwnd);
    const int left = now.x() - origin.x;
    const int top = now.y() - origin.y;
    const win::RECT outer{left, top, left + now.width() + frame.cx, top + now.height() + frame.cy};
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
    Window* window = Find(hwnd);
    QWidget* widget = host_.Widget(hwnd);
    if (host_.Applying() || !window || !widget)
        return;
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

void QtGestureRecognizer::Settled(win::HWND hwnd) {
    Window* window = Find(hwnd);
    if (!window)
        return;
    if (window->echo) {
        window->echo = false;
        host_.Reapply(hwnd); // back to the window system's bounds, whatever the platform made
    }
    if (win::UserDragCommand(hwnd) != 0)
        host_.Deliver([&] { win::UserEndDrag(hwnd); });
}

} // namespace host
