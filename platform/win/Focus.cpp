/*
 * Tracks the focused window, the active window and the held modifier keys in one shared state. A
 * change is stored before its messages go out, the loser's ahead of the winner's, so a handler
 * that asks already sees the new value. Handles of windows that no longer exist are cleared when
 * the getters read them.
 */
#include "platform/win/Focus.h"

#include "platform/win/Host.h"
#include "platform/win/Window.h"

namespace win {

namespace {
struct FocusState {
    HWND focus = 0;
    HWND active = 0;
    bool shift = false;
    bool control = false;
    bool alt = false;
};

FocusState& State() {
    static FocusState state;
    return state;
}

bool IsWithin(HWND hwnd, HWND ancestor) {
    for (HWND h = hwnd; h != 0; h = GetParent(h)) {
        if (h == ancestor)
            return true;
    }
    return false;
}
} // namespace

HWND GetFocus() {
    if (!IsWindow(State().focus))
        State().focus = 0;
    return State().focus;
}

HWND SetFocus(HWND hwnd) {
    HWND previous = GetFocus();
    if (hwnd != 0 && (!IsWindow(hwnd) || !IsWindowEnabled(hwnd)))
        return previous;
    if (hwnd == previous)
        return previous;
    State().focus = hwnd;
    if (previous != 0)
        SendMessage(previous, WM_KILLFOCUS, hwnd);
    // The old window's handler may already have moved the focus elsewhere.
    if (hwnd != 0 && State().focus == hwnd)
        SendMessage(hwnd, WM_SETFOCUS, previous);
    // Handlers may have moved the focus during the messages, so the host gets the stored value and
    // not `hwnd`.
    CurrentHost().FocusChanged(State().focus);
    return previous;
}

HWND GetActiveWindow() {
    if (!IsWindow(State().active))
        State().active = 0;
    return State().active;
}

HWND SetActiveWindow(HWND hwnd, WPARAM state) {
    HWND previous = GetActiveWindow();
    if (hwnd == previous)
        return previous;
    State().active = hwnd;
    if (previous != 0)
        SendMessage(previous, WM_ACTIVATE, WA_INACTIVE, static_cast<LPARAM>(hwnd));
    if (hwnd != 0)
        SendMessage(hwnd, WM_ACTIVATE, state, static_cast<LPARAM>(previous));
    return previous;
}

short GetKeyState(int virtualKey) {
    const FocusState& s = State();
    bool down = (virtualKey == VK_SHIFT && s.shift) || (virtualKey == VK_CONTROL && s.control) ||
                (virtualKey == VK_MENU && s.alt);
    // 0x8000 is the sign bit of a short, so a held key reads as negative.
    return down ? static_cast<short>(0x8000) : 0;
}

void SetModifierKeys(bool shift, bool control, bool alt) {
    State().shift = shift;
    State().control = control;
    State().alt = alt;
}

namespace detail {
// IsWithin climbs through GetParent, so this has to run while the parent links below `hwnd` still
// work. The focus passes to `successor`, whereas activation is cleared with no window put in its
// place.
void ForgetFocusWithin(HWND hwnd, HWND successor) {
    if (State().focus != 0 && IsWithin(State().focus, hwnd))
        SetFocus(successor);
    if (State().active != 0 && IsWithin(State().active, hwnd)) {
        HWND active = State().active;
        State().active = 0;
        SendMessage(active, WM_ACTIVATE, WA_INACTIVE, 0);
    }
}
} // namespace detail

} // namespace win
