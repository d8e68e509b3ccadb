#pragma once

#include "platform/win/Types.h"

#include <optional>

// Window bounds, show state and placement. Every change sends its messages to the window's
// procedure before the call returns; a change to the current values sends nothing.
namespace win {

bool SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
bool MoveWindow(HWND hwnd, int x, int y, int cx, int cy, bool repaint = true);

// Outer bounds in the parent's client area (on the screen for a top-level window).
RECT GetWindowBounds(HWND hwnd);
// Outer bounds on the screen.
bool GetWindowRect(HWND hwnd, RECT* rect);
// The client area, at 0, 0.
bool GetClientRect(HWND hwnd, RECT* rect);
// Offset of the client area from the outer top-left corner.
POINT GetClientOrigin(HWND hwnd);
// Outer size minus client size (0 for a child window).
SIZE GetFrameSize(HWND hwnd);
// Distance from the outer edges of a top-level window of this style to its client area:
// left, top, right, bottom.
RECT FrameInsetsForStyle(DWORD style);

bool ShowWindow(HWND hwnd, int showCmd);
// A maximised window takes the maximised bounds of the current screen (after a screen
// change); its restore bounds stay. Any other window is left as it is.
void FitMaximizedToScreen(HWND hwnd);
// The window, or the bounds a maximised or minimised one is restored to, moves onto the work
// area of the current screen as far as it fits (after a screen change); its size stays.
void FitOntoScreen(HWND hwnd);
// A maximised window moves and sizes to `bounds` (outer), staying maximised; any other window
// is left as it is.
void MaximizeTo(HWND hwnd, const RECT& bounds);
// The maximised bounds that a window manager decided for the window: taken instead of the
// computed ones when the window is next maximised, until it leaves the maximised state.
// nullopt: computed again.
void SetGivenMaximizedBounds(HWND hwnd, const std::optional<RECT>& bounds);
// The window and every ancestor are visible.
bool IsWindowVisible(HWND hwnd);
bool IsZoomed(HWND hwnd);
bool IsIconic(HWND hwnd);

inline constexpr UINT WPF_RESTORETOMAXIMIZED = 0x0002;
bool GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement);
// Fails unless `length` is the record's size.
bool SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement);

// The tracking limits and maximised bounds the window asks for: the defaults, then
// WM_GETMINMAXINFO.
MINMAXINFO QueryMinMaxInfo(HWND hwnd);

// Repaints a visible window at once: WM_ERASEBKGND with a device context for its client area
// in wParam, then WM_PAINT.
bool UpdateWindow(HWND hwnd);
// Marks the window for repainting by the display host.
bool InvalidateRect(HWND hwnd);

} // namespace win
