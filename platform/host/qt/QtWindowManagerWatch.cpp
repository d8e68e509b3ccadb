/*
 * Hooks itself into the running application's native event stream on construction, unhooks on
 * destruction, and in between passes the window of each relevant X event to the callback.
 */
#include "platform/host/qt/QtWindowManagerWatch.h"

#include "platform/host/qt/QtWindowManager.h"

#include <QCoreApplication>

#include <utility>

namespace host {

QtWindowManagerWatch::QtWindowManagerWatch(std::function<void(WId)> changed)
    : changed_(std::move(changed)) {
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installNativeEventFilter(this);
}

QtWindowManagerWatch::~QtWindowManagerWatch() {
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

bool QtWindowManagerWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    // Only under this type name does message point to an xcb event that PlacementChangedBy can
    // read.
    if (eventType == "xcb_generic_event_t") {
        if (const std::optional<WId> window = QtWindowManager::PlacementChangedBy(message))
            changed_(*window);
    }
    return false; // Qt handles the event as always
}

} // namespace host
