/*
 * Turns a user's gestures into window messages, sent synchronously, so the window's procedure has
 * run by the time a call returns. Title-bar commands and the start of a drag go out as
 * WM_SYSCOMMAND, which a procedure may handle itself or leave to DefWindowProc. The drag's only
 * state is dragCommand in the window's record: DefWindowProc sets it, steps read it and
 * UserEndDrag clears it. Key and mouse functions set the modifier state before they send. A
 * procedure may destroy windows while it runs, so handles are looked up again after a send.
 */
#include "platform/win/UserInput.h"

#include "platform/win/Focus.h"
#include "platform/win/Geometry.h"
#include "platform/win/Window.h"
#include "platform/win/WindowTable.h"

namespace win {

namespace {

void SysCommand(HWND hwnd, WPARAM command) {
    SendMessage(hwnd, WM_SYSCOMMAND, command, 0);
}

// A title-bar command is the next thing the user does after a drag: the loop ends first, so
// that the command's own size change is not taken for a step of the drag.
void TitleBarCommand(HWND hwnd, WPARAM command) {
    UserEndDrag(hwnd);
    // The procedure may have destroyed the window while it handled WM_EXITSIZEMOVE.
    if (IsWindow(hwnd))
        SysCommand(hwnd, command);
}

// The edge that a change of bounds moved: WMSZ_ value, 0 when the size stayed.
WPARAM DraggedEdge(const RECT& from, const RECT& to) {
    // An axis counts only when its size changed. From {0,0,100,80} to {10,0,110,80} the width
    // stays 100, so the result is 0, a move; to {10,0,100,80} the width is 90 and left differs, so
    // it is WMSZ_LEFT. If both sides of an axis moved, left or top wins.
    const bool horizontal = from.Width() != to.Width();
    const bool vertical = from.Height() != to.Height();
    const bool left = horizontal && to.left != from.left;
    const bool top = vertical && to.top != from.top;
    if (horizontal && vertical) {
        if (top)
            return left ? WMSZ_TOPLEFT : WMSZ_TOPRIGHT;
        return left ? WMSZ_BOTTOMLEFT : WMSZ_BOTTOMRIGHT;
    }
    if (horizontal)
        return left ? WMSZ_LEFT : WMSZ_RIGHT;
    if (vertical)
        return top ? WMSZ_TOP : WMSZ_BOTTOM;
    return 0;
}

WPARAM MouseKeys(Modifiers modifiers, WPARAM buttons) {
    return buttons | (modifiers.shift ? MK_SHIFT : 0) | (modifiers.control ? MK_CONTROL : 0);
}

void Key(HWND hwnd, UINT message, WORD key, Modifiers modifiers) {
    // Set before the send, so that a procedure that asks for the modifiers while it handles the
    // key finds this key's state.
    SetModifierKeys(modifiers.shift, modifiers.control, modifiers.alt);
    // lParam: repeat count 1; a release also has the previous-state and transition bits set.
    const LPARAM flags = message == WM_KEYUP ? LPARAM{0xC0000001} : LPARAM{1};
    SendMessage(hwnd, message, key, flags);
}

} // namespace

void UserMaximize(HWND hwnd) {
    TitleBarCommand(hwnd, SC_MAXIMIZE);
}

void UserMinimize(HWND hwnd) {
    TitleBarCommand(hwnd, SC_MINIMIZE);
}

void UserRestore(HWND hwnd) {
    TitleBarCommand(hwnd, SC_RESTORE);
}

void UserClose(HWND hwnd) {
    TitleBarCommand(hwnd, SC_CLOSE);
}

void UserMaximizedTo(HWND hwnd, const RECT& bounds) {
    if (!IsWindow(hwnd))
        return;
    // Stored before the window is maximised, because without given bounds the window system would
    // compute its own.
    SetGivenMaximizedBounds(hwnd, bounds);
    if (IsZoomed(hwnd)) {
        MaximizeTo(hwnd, bounds);
        return;
    }
    UserMaximize(hwnd);
    // Bounds left behind here would also apply to a later maximise that no window manager asked
    // for.
    if (!IsZoomed(hwnd)) // the window refused
        SetGivenMaximizedBounds(hwnd, std::nullopt);
}

// A loop that already runs is kept and the new command is ignored. The answer is read back from
// the record, since DefWindowProc returns 0 whether or not it entered the loop.
bool UserBeginDrag(HWND hwnd, WPARAM command) {
    if (UserDragCommand(hwnd) != 0)
        return true;
    SysCommand(hwnd, command);
    return UserDragCommand(hwnd) != 0;
}

// True means that a loop was running when the step began, not that the window ended up at these
// bounds.
bool UserDragStep(HWND hwnd, const RECT& bounds) {
    const WPARAM command = UserDragCommand(hwnd);
    if (command == 0)
        return false;
    // The procedure writes its changes through lParam, so it gets a copy.
    RECT proposed = bounds;
    if ((command & 0xFFF0) == SC_MOVE)
        SendMessage(hwnd, WM_MOVING, 0, reinterpret_cast<LPARAM>(&proposed));
    else
        SendMessage(hwnd, WM_SIZING, command & 0x000F, reinterpret_cast<LPARAM>(&proposed));
    // Uses the rectangle as the procedure left it. SWP_NOZORDER makes the 0 for the insert-after
    // window count for nothing.
    SetWindowPos(hwnd, 0, proposed.left, proposed.top, proposed.Width(), proposed.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}

void UserEndDrag(HWND hwnd) {
    detail::WindowRecord* w = detail::Find(hwnd);
    if (!w || w->dragCommand == 0)
        return;
    // Cleared before the send, so that the handler already sees no running loop and a nested
    // UserEndDrag returns at once. The record is not touched afterwards, as the handler may
    // destroy the window.
    w->dragCommand = 0;
    SendMessage(hwnd, WM_EXITSIZEMOVE);
}

WPARAM UserDragCommand(HWND hwnd) {
    const detail::WindowRecord* w = detail::Find(hwnd);
    return w ? w->dragCommand : 0;
}

bool UserDraggedTo(HWND hwnd, const RECT& bounds) {
    if (!IsWindow(hwnd))
        return false;
    if (UserDragCommand(hwnd) == 0) {
        const RECT current = GetWindowBounds(hwnd);
        // A report of the bounds the window already has, such as an echo of the program's own
        // move, begins no drag.
        if (current == bounds)
            return true;
        // Only the first report of a burst picks the edge; later steps keep it. From
        // {100,100,300,200} to {100,100,340,200} the command is SC_SIZE + WMSZ_RIGHT, and it stays
        // so even if a later report moves another edge.
        const WPARAM edge = DraggedEdge(current, bounds);
        if (!UserBeginDrag(hwnd, edge != 0 ? SC_SIZE + edge : SC_MOVE))
            return false;
    }
    return UserDragStep(hwnd, bounds);
}

void UserDisplayChange(const ScreenMetrics& metrics, int bitsPerPixel) {
    if (!SetScreenMetrics(metrics))
        return;
    // All maximised windows are fitted before the first one hears of the change. Each loop here
    // walks a fresh copy of the window list, so handlers may create or destroy windows meanwhile.
    for (HWND hwnd : GetTopLevelWindows()) {
        if (IsZoomed(hwnd))
            FitMaximizedToScreen(hwnd);
    }
    for (HWND hwnd : GetTopLevelWindows()) {
        // An earlier window's handler may have destroyed this one.
        if (!IsWindow(hwnd))
            continue;
        SendMessage(hwnd, WM_DISPLAYCHANGE, static_cast<WPARAM>(bitsPerPixel),
                    MAKELPARAM(metrics.screenWidth, metrics.screenHeight));
    }
    // What the windows made of the new screen may leave them partly off it.
    for (HWND hwnd : GetTopLevelWindows())
        FitOntoScreen(hwnd);
}

void UserKeyDown(HWND hwnd, WORD key, Modifiers modifiers) {
    Key(hwnd, WM_KEYDOWN, key, modifiers);
}

void UserKeyUp(HWND hwnd, WORD key, Modifiers modifiers) {
    Key(hwnd, WM_KEYUP, key, modifiers);
}

void UserMouseMove(HWND hwnd, POINT client, Modifiers modifiers, WPARAM buttons) {
    SetModifierKeys(modifiers.shift, modifiers.control, modifiers.alt);
    // The pointer shape is settled before the move itself is handled.
    SendMessage(hwnd, WM_SETCURSOR, static_cast<WPARAM>(hwnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    SendMessage(hwnd, WM_MOUSEMOVE, MouseKeys(modifiers, buttons), MAKELPARAM(client.x, client.y));
}

void UserMouseDown(HWND hwnd, POINT client, bool right, Modifiers modifiers) {
    SetModifierKeys(modifiers.shift, modifiers.control, modifiers.alt);
    // The key flags include the button that just went down; on release they leave it out.
    SendMessage(hwnd, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN,
                MouseKeys(modifiers, right ? MK_RBUTTON : MK_LBUTTON),
                MAKELPARAM(client.x, client.y));
}

void UserMouseUp(HWND hwnd, POINT client, bool right, Modifiers modifiers) {
    SetModifierKeys(modifiers.shift, modifiers.control, modifiers.alt);
    SendMessage(hwnd, right ? WM_RBUTTONUP : WM_LBUTTONUP, MouseKeys(modifiers, 0),
                MAKELPARAM(client.x, client.y));
}

void UserClickButton(HWND hwnd) {
    SendMessage(hwnd, BM_CLICK);
}

void UserEditText(HWND hwnd, std::string_view text) {
    // The window check is needed because GetWindowText gives an empty string for an unknown handle
    // as well.
    if (!IsWindow(hwnd) || GetWindowText(hwnd) == text)
        return;
    SetWindowText(hwnd, text);
    // SetWindowText tells only the host, so the parent is notified here, after the new text is in
    // place for it to read. The control id is 0; the parent tells the field by the handle in
    // lParam.
    if (HWND parent = GetParent(hwnd))
        SendMessage(parent, WM_COMMAND, MAKEWPARAM(0, EN_CHANGE), static_cast<LPARAM>(hwnd));
}

void UserFocus(HWND hwnd) {
    SetFocus(hwnd);
}

void UserActivate(HWND hwnd, bool byClick) {
    SetActiveWindow(hwnd, byClick ? WA_CLICKACTIVE : WA_ACTIVE);
}

void UserDeactivate(HWND hwnd) {
    // A late report for a window that is no longer active must not take activation and focus from
    // the one that has them now.
    if (GetActiveWindow() != hwnd)
        return;
    SetActiveWindow(0);
    SetFocus(0);
}

} // namespace win
