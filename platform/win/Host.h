#pragma once

#include "platform/win/LogFont.h"
#include "platform/win/PixelBuffer.h"
#include "platform/win/Types.h"

#include <chrono>
#include <cstdint>
#include <string_view>

namespace win {

// A display under the window system. It mirrors windows and feeds user input back as
// messages; it never decides geometry itself. It also measures text, since only the display
// knows its fonts.
class Host {
public:
    virtual ~Host() = default;

    virtual void WindowCreated(HWND) {}
    virtual void WindowDestroyed(HWND) {}
    // Bounds, visibility, show state, enabled state or text changed.
    virtual void WindowChanged(HWND) {}
    virtual void FocusChanged(HWND) {}
    // The window's contents are stale; the host repaints it (through WM_ERASEBKGND/WM_PAINT).
    virtual void InvalidateWindow(HWND) {}
    // The window is about to be erased and painted whole, which meets its earlier invalidations.
    virtual void WindowValidated(HWND) {}
    // A device context drew into the surface of this top-level window; the host shows it.
    virtual void WindowPainted(HWND) {}
    // The application's icon (GetApplicationIcon) changed.
    virtual void ApplicationIconChanged() {}

    // The size of a line of text (UTF-8) in the font: its advance width and the cell height.
    virtual SIZE TextExtent(const LogFont& font, std::string_view text) = 0;
    // Draws a line of text (UTF-8) in the font and colour (0xAARRGGBB, opaque) into `target`,
    // its cell's top-left corner at `origin`, touching only pixels inside `clip`; both in the
    // target's pixels. Only the glyphs are drawn, not their background.
    virtual void DrawText(PixelBuffer& target, const RECT& clip, POINT origin, const LogFont& font,
                          std::string_view text, std::uint32_t colour) = 0;

    // Shows a modal message box (MB_ buttons and icon in `type`) and returns the id of the
    // button that closed it. A display that cannot show one answers as if OK had been pressed.
    virtual int ShowMessageBox(HWND owner, std::string_view text, std::string_view caption,
                               UINT type);

    // Blocks until native events arrived or the timeout passed, turning them into messages.
    virtual void WaitForEvents(std::chrono::milliseconds timeout) = 0;
};

// The current host. Whoever starts the program (its main block, a test's main or fixture)
// installs one before the first window exists; without one the process ends with a message.
Host& CurrentHost();
// Installs a host (nullptr: none) and returns the previous one.
Host* SetHost(Host* host);

} // namespace win
