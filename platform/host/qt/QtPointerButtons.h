#pragma once

#include <optional>

namespace host {

// Whether a pointer button is down right now, as the display server knows it. On X11 the
// server answers even while a window manager holds the pointer grab of a border drag, which
// the program itself is never told of. Elsewhere (another platform plugin, or no connection)
// there is no answer.
class QtPointerButtons {
public:
    static std::optional<bool> AnyDown();
};

} // namespace host
