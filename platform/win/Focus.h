#pragma once

#include "platform/win/Types.h"

// Keyboard focus, window activation and the keyboard's modifier state.
namespace win {

HWND GetFocus();
// Moves the focus (WM_KILLFOCUS to the old window, then WM_SETFOCUS to the new one) and returns
// the window that had it. 0 removes the focus. An unknown or disabled window changes nothing.
HWND SetFocus(HWND hwnd);

HWND GetActiveWindow();
// Activates a top-level window: WM_ACTIVATE(WA_INACTIVE) to the previous one, then
// WM_ACTIVATE(state) to this one. Returns the previously active window.
HWND SetActiveWindow(HWND hwnd, WPARAM state = WA_ACTIVE);

inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
inline constexpr int VK_MENU = 0x12;

// Negative (high bit set) while the key is held, as the platform reports it.
short GetKeyState(int virtualKey);
// The display host reports the modifiers with each key or mouse event.
void SetModifierKeys(bool shift, bool control, bool alt);

namespace detail {
// Called while a window goes away or is hidden: a focus inside it moves to `successor`
// (0: nowhere), and an active window inside it is deactivated.
void ForgetFocusWithin(HWND hwnd, HWND successor = 0);
} // namespace detail

} // namespace win
