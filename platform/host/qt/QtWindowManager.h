#pragma once

#include <QRect>
#include <QtGui/qwindowdefs.h>

#include <optional>

class QWidget;

namespace host {

// The window manager of an X11 display, as far as the host needs it: whether one runs, and
// where and in what state it has put a top-level widget. Both are read from the X server at
// the moment of asking, so that they are the window manager's present decision, not a report
// that may be stale by the time it is handled. On any other display there is no window
// manager to ask.
class QtWindowManager {
public:
    // What the window manager made of a top-level window.
    struct Placement {
        QRect client;               // the client area on the screen
        bool maximized = false;     // on both axes
        bool halfMaximized = false; // on one axis: on its way in or out of a maximise
        bool minimized = false;
        bool operator==(const Placement&) const = default;
    };

    // Whether a window manager runs (it announces itself on the root window).
    static bool Present();
    // The widget's window as the X server has it now; nullopt when it cannot be read.
    static std::optional<Placement> Read(const QWidget& widget);
    // The window whose place or window-manager state an X event (an xcb_generic_event_t) may
    // have changed: its configure notifications and changes of its _NET_WM_STATE.
    static std::optional<WId> PlacementChangedBy(const void* event);
};

} // namespace host
