#pragma once

#include "platform/win/ScreenMetrics.h"
#include "platform/win/Types.h"

#include <string_view>

// What a user does on the display, as the window system turns it into messages. Every display
// host reports its user's gestures through these functions, and tests call them to act as the
// user, so that all hosts cause the same message sequences. Each function delivers its
// messages before it returns.
namespace win {

// Modifier keys held during a key or mouse action.
struct Modifiers {
    bool shift = false;
    bool control = false;
    bool alt = false;
};

// The title-bar buttons and the system menu: WM_SYSCOMMAND(SC_MAXIMIZE, SC_MINIMIZE, SC_RESTORE,
// SC_CLOSE), which DefWindowProc carries out (ShowWindow, WM_CLOSE). A drag loop that is still
// open (see UserDraggedTo) ends first with WM_EXITSIZEMOVE.
void UserMaximize(HWND hwnd);
void UserMinimize(HWND hwnd);
void UserRestore(HWND hwnd);
void UserClose(HWND hwnd);
// Under a window manager, which decides where a maximised top-level window goes: the window
// manager maximised the window to `bounds` (outer). A window that is not maximised yet is
// maximised as by UserMaximize, but to these bounds; a maximised one moves and sizes to them
// (WM_WINDOWPOSCHANGING to WM_SIZE with SIZE_MAXIMIZED). Its restore bounds stay.
void UserMaximizedTo(HWND hwnd, const RECT& bounds);

// Dragging a top-level window's border or caption. UserBeginDrag sends WM_SYSCOMMAND with
// SC_SIZE + the WMSZ_ edge, or SC_MOVE, whose default handling enters the loop with
// WM_ENTERSIZEMOVE; it returns whether the loop runs. Each UserDragStep sends WM_SIZING (edge)
// or WM_MOVING with the proposed outer bounds, which the procedure may change, and then moves
// and sizes the window there (WM_WINDOWPOSCHANGING, WM_GETMINMAXINFO, WM_WINDOWPOSCHANGED,
// WM_MOVE, WM_SIZE as they apply). UserEndDrag leaves the loop with WM_EXITSIZEMOVE.
bool UserBeginDrag(HWND hwnd, WPARAM command);
bool UserDragStep(HWND hwnd, const RECT& bounds);
void UserEndDrag(HWND hwnd);
// The running loop's command (SC_SIZE + edge, or SC_MOVE); 0 when none runs.
WPARAM UserDragCommand(HWND hwnd);

// A display that reports no start or end of a drag (X11) only reports new bounds. A burst of
// such reports is one drag: a report outside a loop begins one (SC_SIZE with the edge that
// moved, SC_MOVE when only the position changed), every report is a step, and the host calls
// UserEndDrag once the burst has settled. Returns false when the window refused the loop (its
// bounds stay what the window system has).
bool UserDraggedTo(HWND hwnd, const RECT& bounds);

// The display changed: the window system takes the new screen, fits every maximised top-level
// window to it, then every top-level window gets WM_DISPLAYCHANGE (bits per pixel,
// MAKELPARAM(screen width, screen height)); last, a window that its answer left partly off the
// new screen (or its restore bounds) is moved onto it. A screen without area (a display with no
// active output) is no screen: it is ignored and nothing is sent.
void UserDisplayChange(const ScreenMetrics& metrics, int bitsPerPixel = 24);

// Keys: the modifier state, then WM_KEYDOWN or WM_KEYUP (virtual key) to the window that has
// the keyboard focus.
void UserKeyDown(HWND hwnd, WORD key, Modifiers modifiers = {});
void UserKeyUp(HWND hwnd, WORD key, Modifiers modifiers = {});

// The mouse over a window's client area (client coordinates): WM_MOUSEMOVE, WM_LBUTTONDOWN and
// so on, with the MK_ key flags. A move first sends WM_SETCURSOR (the window,
// MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)), which a child hands to its parent by default.
void UserMouseMove(HWND hwnd, POINT client, Modifiers modifiers = {}, WPARAM buttons = 0);
void UserMouseDown(HWND hwnd, POINT client, bool right = false, Modifiers modifiers = {});
void UserMouseUp(HWND hwnd, POINT client, bool right = false, Modifiers modifiers = {});

// A click on a push button: BM_CLICK to the button.
void UserClickButton(HWND hwnd);
// The user changed an edit field's text: the window's text, then WM_COMMAND(EN_CHANGE) to its
// parent. An unchanged text sends nothing.
void UserEditText(HWND hwnd, std::string_view text);
// The user put the keyboard focus into a window (clicked it or tabbed to it): SetFocus.
void UserFocus(HWND hwnd);
// The user brought a top-level window to the front (clicked it, or switched to it):
// SetActiveWindow with WA_CLICKACTIVE or WA_ACTIVE.
void UserActivate(HWND hwnd, bool byClick = false);
// The user switched away from the program: the active window gets WM_ACTIVATE(WA_INACTIVE)
// and the focus leaves it.
void UserDeactivate(HWND hwnd);

} // namespace win
