#pragma once

#include <QAbstractNativeEventFilter>
#include <QtGui/qwindowdefs.h>

#include <functional>

namespace host {

// Tells of every X event that may have changed where a window manager has a top-level window
// or in what state, before Qt handles it. Qt folds a burst of a window's configure events into
// the last and reads the window-manager state when it handles a change of it, so that a window
// which the X server had elsewhere for a while, and then back where Qt last saw it, causes no
// report of Qt's at all: whoever read the X server meanwhile would keep the passing state.
class QtWindowManagerWatch : public QAbstractNativeEventFilter {
public:
    // `changed` gets the X window; it runs inside Qt's event handling, so it should only
    // schedule what it does.
    explicit QtWindowManagerWatch(std::function<void(WId)> changed);
    ~QtWindowManagerWatch() override;
    QtWindowManagerWatch(const QtWindowManagerWatch&) = delete;
    QtWindowManagerWatch& operator=(const QtWindowManagerWatch&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    std::function<void(WId)> changed_;
};

} // namespace host
