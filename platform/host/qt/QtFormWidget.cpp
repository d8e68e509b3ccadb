/*
 * Joins one Qt widget to one window of the window system. Painting copies the window's surface to
 * the widget, while input, geometry, state, activation and close events go to the host with the
 * window's handle. With a null handle nothing is forwarded and painting just fills the widget with
 * white.
 */
#include "platform/host/qt/QtFormWidget.h"

#include "platform/host/qt/QtHost.h"
#include "platform/win/DeviceContext.h"

#include <QCloseEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace host {

QtFormWidget::QtFormWidget(QtHost& host, win::HWND hwnd) : host_(host), hwnd_(hwnd) {
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    // Qt no longer erases the background before a paint, so paintEvent has to cover the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void QtFormWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const win::PixelBuffer* surface = hwnd_ ? win::GetWindowSurface(hwnd_) : nullptr;
    int shownWidth = 0;
    int shownHeight = 0;
    if (surface && surface->width > 0 && surface->height > 0) {
        // The image wraps the surface's pixels without copying them, four bytes each, so the
        // surface must stay in place until drawImage is done.
        const QImage image(reinterpret_cast<const uchar*>(surface->pixels.data()), surface->width,
                           surface->height, surface->width * 4, QImage::Format_RGB32);
        painter.drawImage(0, 0, image);
        shownWidth = surface->width;
        shownHeight = surface->height;
    }
    // Where the window is larger than its surface (before the window system has caught up).
    if (shownWidth < width())
        painter.fillRect(shownWidth, 0, width() - shownWidth, height(), Qt::white);
    // A 100 x 80 surface in a 120 x 100 widget leaves a right strip of 20 x 100 and this bottom
    // strip of 100 x 20. Without a surface the first strip covers everything and this one has no
    // width.
    if (shownHeight < height())
        painter.fillRect(0, shownHeight, shownWidth, height() - shownHeight, Qt::white);
    if (hwnd_)
        host_.FramePainted(hwnd_);
}

void QtFormWidget::resizeEvent(QResizeEvent*) {
    if (hwnd_)
        host_.UserGeometry(hwnd_);
}

void QtFormWidget::moveEvent(QMoveEvent*) {
    if (hwnd_)
        host_.UserGeometry(hwnd_);
}

void QtFormWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (!hwnd_)
        return;
    if (event->type() == QEvent::WindowStateChange)
        host_.UserWindowState(hwnd_);
    else if (event->type() == QEvent::ActivationChange)
        host_.UserActivation(hwnd_, isActiveWindow());
}

void QtFormWidget::closeEvent(QCloseEvent* event) {
    // Whether the window closes is the window system's decision.
    event->ignore();
    if (hwnd_)
        host_.UserCloses(hwnd_);
}

// Qt passes a key that a focused child ignores up to its parent; without this test the window
// would also act on keys meant for that child.
bool QtFormWidget::OwnsKey() const {
    const QWidget* focus = focusWidget();
    return hwnd_ && (!focus || focus == this);
}

void QtFormWidget::keyPressEvent(QKeyEvent* event) {
    if (!OwnsKey()) {
        event->ignore();
        return;
    }
    host_.UserKey(hwnd_, *event);
}

void QtFormWidget::keyReleaseEvent(QKeyEvent* event) {
    if (!OwnsKey()) {
        event->ignore();
        return;
    }
    host_.UserKey(hwnd_, *event);
}

void QtFormWidget::mouseMoveEvent(QMouseEvent* event) {
    if (hwnd_)
        host_.UserMouse(hwnd_, *event);
}

void QtFormWidget::mousePressEvent(QMouseEvent* event) {
    if (hwnd_)
        host_.UserMouse(hwnd_, *event);
}

void QtFormWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (hwnd_)
        host_.UserMouse(hwnd_, *event);
}

} // namespace host
