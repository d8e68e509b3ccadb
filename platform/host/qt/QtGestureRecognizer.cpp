#include "platform/host/qt/QtGestureRecognizer.h"

#include "platform/host/qt/QtHost.h"
#include "platform/host/qt/QtWindowMirror.h"
#include "platform/win/Geometry.h"
#include "platform/win/UserInput.h"
#include "platform/win/Window.h"

#include <QTimer>
#include <QWidget>

namespace host {

void QtGestureRecognizer::Track(win::HWND hwnd) {
    Window& window = windows_[hwnd];
    window.settle = new QTimer(&context_);
    window.settle->setSingleShot(true);
    QObject::connect(window.settle, &QTimer::timeout, &context_, [this, hwnd] { Settled(hwnd); });
}

void QtGestureRecognizer::Forget(win::HWND hwnd) {
    auto it = windows_.find(hwnd);
    if (it == windows_.end())
        return;
    // Its own timeout may be running: the timer goes once that returned.
    if (QTimer* settle = it->second.settle) {
        settle->stop();
        QObject::disconnect(settle, nullptr, &context_, nullptr);
        settle->deleteLater();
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
        const bool dragging = win::UserDraggedTo(hwnd, outer);
        host_.Reapply(hwnd); // the window system's answer: it may have limited or refused it
        if (Window* again = Find(hwnd); again && dragging)
            StartSettling(*again);
    });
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
