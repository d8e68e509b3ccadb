/*
 * Turns the key, focus-in and mouse events of a widget that shows a window into calls on the host,
 * before the widget handles them.
 */
#include "platform/host/qt/QtInputFilter.h"

#include "platform/host/qt/QtHost.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace host {

bool QtInputFilter::eventFilter(QObject* watched, QEvent* event) {
    const auto* widget = qobject_cast<QWidget*>(watched);
    const win::HWND hwnd = widget ? host_.WindowOf(widget) : 0;
    if (hwnd == 0)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        host_.UserKey(hwnd, *static_cast<QKeyEvent*>(event));
        break;
    case QEvent::FocusIn:
        host_.UserFocusIn(hwnd);
        break;
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        host_.UserMouse(hwnd, *static_cast<QMouseEvent*>(event));
        break;
    default:
        break;
    }
    // False passes the event on, so an edit still takes the typed character after the host was
    // told of the key.
    return false;
}

} // namespace host
