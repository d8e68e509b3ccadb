/*
 * Asks the X server, over Qt's own connection, what the window manager has done with the program's
 * windows. PlacementChangedBy picks out of a raw event the window whose geometry or state changed,
 * and Read fetches a widget's current placement. Without an X11 connection, Present is false and
 * Read gives nullopt. The queries block until the server replies, so the code saves round trips
 * where it can.
 */
#include "platform/host/qt/QtWindowManager.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace host {

namespace {

// The connection belongs to Qt and must not be closed here; it is null under another platform
// plugin or without an application.
xcb_connection_t* Connection() {
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// A reply of xcb, freed with free() as xcb asks.
template <class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;
// A failed request gives a null reply, which the pointer accepts, so users of the result test it
// first.
template <class T> Reply<T> Own(T* reply) {
    return Reply<T>(reply, &std::free);
}

// The 1 asks only for an atom that exists: a name nobody has registered yet gives XCB_ATOM_NONE
// instead of being created.
xcb_atom_t Atom(xcb_connection_t* c, std::string_view name) {
    auto reply = Own(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 1, static_cast<uint16_t>(name.size()), name.data()), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The one window a WINDOW property of `window` names; none when it is not set.
xcb_window_t WindowProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property) {
    auto reply = Own(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, property, XCB_ATOM_WINDOW, 0, 1), nullptr));
    // A property that is not set still yields a reply, but with no type and no value, so a null
    // test alone would not do before the four bytes are read.
    if (!reply || reply->type != XCB_ATOM_WINDOW || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) < 4)
        return XCB_WINDOW_NONE;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

// The window manager's state property, asked for once it exists: an atom stays the same for
// the connection's life, and every configure or property event would ask again.
xcb_atom_t StateAtom(xcb_connection_t* c) {
    static xcb_atom_t atom = XCB_ATOM_NONE;
    // Only a found atom is kept; while there is none, each call asks again, so a window manager
    // that starts later is noticed.
    if (atom == XCB_ATOM_NONE)
        atom = Atom(c, "_NET_WM_STATE");
    return atom;
}

} // namespace

bool QtWindowManager::Present() {
    xcb_connection_t* c = Connection();
    if (!c)
        return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t check = Atom(c, "_NET_SUPPORTING_WM_CHECK");
    if (check == XCB_ATOM_NONE)
        return false;
    // The window manager names a window of its own, which names itself: a stale property of a
    // window manager that has gone names a window that is gone too.
    const xcb_window_t own = WindowProperty(c, root, check);
    // If the root names window 5, window 5 must name 5 as well. When it is gone, the second query
    // fails and gives XCB_WINDOW_NONE, which differs from 5.
    return own != XCB_WINDOW_NONE && WindowProperty(c, own, check) == own;
}

std::optional<QtWindowManager::Placement> QtWindowManager::Read(const QWidget& widget) {
    xcb_connection_t* c = Connection();
    // winId() would create a native window for a widget that has none yet, so such a widget is
    // turned away first.
    if (!c || !widget.testAttribute(Qt::WA_WState_Created))
        return std::nullopt;
    const auto window = static_cast<xcb_window_t>(widget.winId());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // The requests are sent before the first reply is awaited, so together they cost about one
    // round trip instead of three.
    const auto geometryCookie = xcb_get_geometry(c, window);
    // A window manager may put the window inside a frame, and the geometry's position is then
    // relative to that frame. Translating the client's corner (0, 0) to the root gives its place
    // on the screen.
    const auto originCookie = xcb_translate_coordinates(c, window, root, 0, 0);
    const xcb_atom_t stateAtom = StateAtom(c);
    const auto stateCookie = xcb_get_property(c, 0, window, stateAtom, XCB_ATOM_ATOM, 0, 32);
    auto geometry = Own(xcb_get_geometry_reply(c, geometryCookie, nullptr));
    auto origin = Own(xcb_translate_coordinates_reply(c, originCookie, nullptr));
    auto state = Own(xcb_get_property_reply(c, stateCookie, nullptr));
    // A missing state reply is no failure: the placement then keeps its default state flags.
    if (!geometry || !origin)
        return std::nullopt;
    Placement placement;
    placement.client = {origin->dst_x, origin->dst_y, geometry->width, geometry->height};
    if (state && state->type == XCB_ATOM_ATOM && state->format == 32) {
        // Each lookup waits for the server, so the four are made only when the window has a
        // readable state property.
        const xcb_atom_t vertical = Atom(c, "_NET_WM_STATE_MAXIMIZED_VERT");
        const xcb_atom_t horizontal = Atom(c, "_NET_WM_STATE_MAXIMIZED_HORZ");
        const xcb_atom_t fullScreen = Atom(c, "_NET_WM_STATE_FULLSCREEN");
        const xcb_atom_t hidden = Atom(c, "_NET_WM_STATE_HIDDEN");
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(state.get()));
        // The length is in bytes and an atom takes four: 8 bytes are two states.
        const int count = xcb_get_property_value_length(state.get()) / 4;
        bool vert = false, horz = false;
        for (int i = 0; i < count; ++i) {
            // Full screen counts as both directions, so it alone makes the window maximized; the
            // vertical state alone makes it halfMaximized.
            vert = vert || atoms[i] == vertical || atoms[i] == fullScreen;
            horz = horz || atoms[i] == horizontal || atoms[i] == fullScreen;
            placement.minimized = placement.minimized || atoms[i] == hidden;
        }
        placement.maximized = vert && horz;
        placement.halfMaximized = vert != horz;
    }
    return placement;
}

std::optional<WId> QtWindowManager::PlacementChangedBy(const void* event) {
    const auto* generic = static_cast<const xcb_generic_event_t*>(event);
    // The top bit marks an event sent by another client: a configure event, 22, then arrives as
    // 150 and is masked back to 22.
    switch (generic->response_type & ~0x80) { // also those the window manager sent
    case XCB_CONFIGURE_NOTIFY:
        return static_cast<const xcb_configure_notify_event_t*>(event)->window;
    case XCB_PROPERTY_NOTIFY: {
        const auto* property = static_cast<const xcb_property_notify_event_t*>(event);
        xcb_connection_t* c = Connection();
        // Other properties, such as the title, change no placement and are passed over.
        if (c && property->atom == StateAtom(c))
            return property->window;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

} // namespace host
