/*
 * Asks the X server for the pointer's state in one blocking round trip over Qt's connection. An
 * empty answer means unknown, and a caller must not take it for "no button down".
 */
#include "platform/host/qt/QtPointerButtons.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include <xcb/xcb.h>

namespace host {

std::optional<bool> QtPointerButtons::AnyDown() {
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return std::nullopt;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen)
        return std::nullopt;
    const std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> reply(
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, screen->root), nullptr),
        &std::free);
    if (!reply)
        return std::nullopt;
    // The wheel's "buttons" (4 and 5) are pressed and released at once: they hold no drag.
    constexpr std::uint16_t kButtons = XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_2 | XCB_BUTTON_MASK_3;
    // The mask also carries modifier keys such as Shift and Num Lock, so it is cut down to the
    // buttons before the test against zero.
    return (reply->mask & kButtons) != 0;
}

} // namespace host
