/*
 * Changes a window's bounds, show state and visibility, and answers questions about them. The
 * setters describe what they want as a Change, and Apply settles it with the window, writes it to
 * the window's record, tells the host and sends the messages. ChangeState sits in front of Apply
 * and chooses the bounds that go with a show state. Window procedures run inside these calls and
 * can move or destroy the window, so Apply looks the record up again after a message before it
 * writes. The queries read the same record and give an empty or false answer for an unknown
 * window.
 */
#include "platform/win/Geometry.h"

#include "platform/win/DeviceContext.h"
#include "platform/win/Focus.h"
#include "platform/win/Host.h"
#include "platform/win/ScreenMetrics.h"
#include "platform/win/Window.h"
#include "platform/win/WindowTable.h"

#include <algorithm>
#include <optional>

namespace win {

using detail::Find;
using detail::ShowState;
using detail::WindowRecord;

namespace {

// A minimised window is parked at this place with this outer size; the bounds it returns to wait
// in normalBounds.
constexpr int kIconicPosition = -32000;
constexpr int kIconicWidth = 160;
constexpr int kIconicHeight = 28;

// The record holds edges and a WINDOWPOS holds a corner and a size: {10, 20, 110, 70} is the same
// as x 10, y 20, cx 100, cy 50.
bool SameBounds(const RECT& r, const WINDOWPOS& p) {
    return r.left == p.x && r.top == p.y && r.Width() == p.cx && r.Height() == p.cy;
}

WPARAM SizeKind(ShowState state) {
    switch (state) {
    case ShowState::Minimized:
        return SIZE_MINIMIZED;
    case ShowState::Maximized:
        return SIZE_MAXIMIZED;
    default:
        return SIZE_RESTORED;
    }
}

// The one road every bounds, state and visibility change takes, so that all of them send the
// same messages in the same order.
struct Change {
    // The window's procedure receives a pointer to this in WM_WINDOWPOSCHANGING and can rewrite it
    // before it takes effect.
    WINDOWPOS pos;
    // nullopt keeps the state the window has, so a maximised window can be moved and stays
    // maximised.
    std::optional<ShowState> state;
    std::optional<bool> visible;
};

// Returns false only if the window is unknown or goes away before the record is written; a request
// that changes nothing succeeds.
bool Apply(HWND hwnd, Change change) {
    WindowRecord* w = Find(hwnd);
    if (!w)
        return false;
    const bool showChange = change.visible && *change.visible != w->visible;
    const bool stateChange = change.state && *change.state != w->state;
    // Tested before the first message, so that asking for the current values stays silent.
    if (SameBounds(w->bounds, change.pos) && !showChange && !stateChange)
        return true;

    SendMessage(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&change.pos));
    if (!(w = Find(hwnd)))
        return false;
    const ShowState state = change.state.value_or(w->state);
    const bool sizing = change.pos.cx != w->bounds.Width() || change.pos.cy != w->bounds.Height();
    // Only a top-level window in the normal state is held to the tracking limits; otherwise the
    // small minimised size could be forced up to the minimum. A pure move does not ask for the
    // limits.
    if (sizing && detail::IsTopLevel(*w) && state == ShowState::Normal) {
        MINMAXINFO mmi = QueryMinMaxInfo(hwnd);
        if (!(w = Find(hwnd)))
            return false;
        // std::clamp needs its low bound not to exceed its high one, and a window may ask for a
        // minimum above its maximum. The minimum then wins: with minimum 300 and maximum 200, cx
        // becomes 300.
        change.pos.cx = std::clamp(change.pos.cx, mmi.ptMinTrackSize.x,
                                   std::max(mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x));
        change.pos.cy = std::clamp(change.pos.cy, mmi.ptMinTrackSize.y,
                                   std::max(mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y));
    }
    const RECT old = w->bounds;
    const bool stateChanged = state != w->state;
    // Compared with the record again, because the procedure may have shown or hidden the window
    // itself during the messages above.
    const bool visibilityChanged = showChange && w->visible != *change.visible;
    // The procedure or the limits may have turned the request back into the current bounds.
    if (SameBounds(old, change.pos) && !stateChanged && !visibilityChanged)
        return true;

    // The record is written before the host and the window hear of the change, so that whatever
    // they query gives the new values.
    w->bounds = {change.pos.x, change.pos.y, change.pos.x + change.pos.cx,
                 change.pos.y + change.pos.cy};
    w->state = state;
    // In the other states normalBounds must stay untouched, since it is what a restore goes back
    // to.
    if (state == ShowState::Normal)
        w->normalBounds = w->bounds;
    if (visibilityChanged)
        w->visible = *change.visible;
    CurrentHost().WindowChanged(hwnd);

    // The record pointer is not used from here on, as a handler may destroy the window; the tests
    // below work on copies.
    SendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&change.pos));
    const bool moved = old.left != change.pos.x || old.top != change.pos.y;
    const bool sized = old.Width() != change.pos.cx || old.Height() != change.pos.cy;
    if (moved) {
        POINT origin = GetClientOrigin(hwnd);
        // WM_MOVE carries the client area's corner, not the outer one: x 100 with a left inset of
        // 4 is sent as 104.
        SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(change.pos.x + origin.x, change.pos.y + origin.y));
    }
    // A new state is reported even at an unchanged size, because wParam tells the window which
    // state it is in.
    if (sized || stateChanged) {
        RECT client;
        GetClientRect(hwnd, &client);
        SendMessage(hwnd, WM_SIZE, SizeKind(state), MAKELPARAM(client.right, client.bottom));
    }
    return true;
}

WINDOWPOS PosOf(HWND hwnd, const RECT& r) {
    return {hwnd, 0, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER};
}

// The window is asked first even if bounds were given, so the record is read only after its
// handler has run. Computed sizes are capped by the tracking maximum: ptMaxSize.x 1000 with
// ptMaxTrackSize.x 800 gives a width of 800.
RECT MaximizedBounds(HWND hwnd) {
    MINMAXINFO mmi = QueryMinMaxInfo(hwnd);
    if (const WindowRecord* w = Find(hwnd); w && w->givenMaximized)
        return *w->givenMaximized;
    int cx = std::min(mmi.ptMaxSize.x, mmi.ptMaxTrackSize.x);
    int cy = std::min(mmi.ptMaxSize.y, mmi.ptMaxTrackSize.y);
    return {mmi.ptMaxPosition.x, mmi.ptMaxPosition.y, mmi.ptMaxPosition.x + cx,
            mmi.ptMaxPosition.y + cy};
}

// Asking for the state the window already has keeps its bounds. With `show`, visibility changes in
// the same Apply, so one round of messages covers both.
bool ChangeState(HWND hwnd, ShowState target, bool show) {
    WindowRecord* w = Find(hwnd);
    if (!w)
        return false;
    RECT bounds = w->bounds;
    if (target != w->state) {
        switch (target) {
        case ShowState::Maximized:
            bounds = MaximizedBounds(hwnd);
            break;
        case ShowState::Minimized:
            bounds = {kIconicPosition, kIconicPosition, kIconicPosition + kIconicWidth,
                      kIconicPosition + kIconicHeight};
            break;
        case ShowState::Normal:
            bounds = w->normalBounds;
            break;
        }
    }
    // MaximizedBounds sends a message, during which the window may have been destroyed.
    if (!(w = Find(hwnd)))
        return false;
    // Remember the bounds to come back to before leaving the normal state.
    if (w->state == ShowState::Normal)
        w->normalBounds = w->bounds;
    // Set on the way from maximised to minimised and cleared by any other change of state, so that
    // SW_RESTORE knows where to return.
    if (target != w->state)
        w->restoreToMaximized = target == ShowState::Minimized && w->state == ShowState::Maximized;
    // Bounds given by a window manager last for one stay in the maximised state.
    if (target != ShowState::Maximized)
        w->givenMaximized.reset();
    Change change{PosOf(hwnd, bounds), target, std::nullopt};
    if (show)
        change.visible = true;
    return Apply(hwnd, change);
}

// The bounds moved by as little as brings them inside the area; where they are larger than
// the area, their left or top edge is on its edge.
RECT PulledOnto(const RECT& r, const RECT& area) {
    // Works on one axis. In an area from 0 to 1000, 900..1100 shifts by -100 to 800..1000;
    // 100..1300 is too long, so instead of -300 it shifts by -100 to 0..1200.
    const auto shift = [](int low, int high, int areaLow, int areaHigh) {
        const int back = high > areaHigh ? areaHigh - high : 0;
        return low + back < areaLow ? areaLow - low : back;
    };
    const int dx = shift(r.left, r.right, area.left, area.right);
    const int dy = shift(r.top, r.bottom, area.top, area.bottom);
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// Looks the window up itself, since the preceding change may have destroyed it; child windows are
// not activated.
void Activate(HWND hwnd) {
    if (WindowRecord* w = Find(hwnd); w && detail::IsTopLevel(*w))
        SetActiveWindow(hwnd);
}

} // namespace

bool SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    WindowRecord* w = Find(hwnd);
    if (!w)
        return false;
    Change change{{hwnd, insertAfter, x, y, cx, cy, flags}, std::nullopt, std::nullopt};
    // Values the caller asks to leave alone are filled in from the record, so Apply sees them as
    // unchanged.
    if (flags & SWP_NOMOVE) {
        change.pos.x = w->bounds.left;
        change.pos.y = w->bounds.top;
    }
    if (flags & SWP_NOSIZE) {
        change.pos.cx = w->bounds.Width();
        change.pos.cy = w->bounds.Height();
    }
    if (flags & SWP_SHOWWINDOW)
        change.visible = true;
    // Tested last, so hiding wins if both flags are set.
    if (flags & SWP_HIDEWINDOW)
        change.visible = false;
    return Apply(hwnd, change);
}

bool MoveWindow(HWND hwnd, int x, int y, int cx, int cy, bool repaint) {
    bool done = SetWindowPos(hwnd, 0, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    // Asks for a repaint even when the bounds were already right, since that counts as done too.
    if (done && repaint)
        InvalidateRect(hwnd);
    return done;
}

RECT GetWindowBounds(HWND hwnd) {
    const WindowRecord* w = Find(hwnd);
    return w ? w->bounds : RECT{};
}

bool GetWindowRect(HWND hwnd, RECT* rect) {
    const WindowRecord* w = Find(hwnd);
    if (!w || !rect)
        return false;
    *rect = w->bounds;
    // Each step adds the parent's outer corner and its client offset: a child at 10, 10 in a
    // parent at 100, 50 with insets 4 and 23 lands at 114, 83. The climb ends where no parent
    // record is found.
    for (HWND parent = w->parent; const WindowRecord* p = Find(parent); parent = p->parent) {
        POINT origin = GetClientOrigin(parent);
        int dx = p->bounds.left + origin.x;
        int dy = p->bounds.top + origin.y;
        *rect = {rect->left + dx, rect->top + dy, rect->right + dx, rect->bottom + dy};
    }
    return true;
}

bool GetClientRect(HWND hwnd, RECT* rect) {
    const WindowRecord* w = Find(hwnd);
    if (!w || !rect)
        return false;
    // The parked bounds have a size, but a minimised window has no client area.
    if (w->state == ShowState::Minimized) {
        *rect = {};
        return true;
    }
    // Insets wider than the window give an empty client area, not a negative one: width 6 with
    // insets 4 and 4 becomes 0.
    RECT insets = detail::FrameInsets(*w);
    *rect = {0, 0, std::max(0, w->bounds.Width() - insets.left - insets.right),
             std::max(0, w->bounds.Height() - insets.top - insets.bottom)};
    return true;
}

POINT GetClientOrigin(HWND hwnd) {
    const WindowRecord* w = Find(hwnd);
    if (!w)
        return {};
    RECT insets = detail::FrameInsets(*w);
    return {insets.left, insets.top};
}

SIZE GetFrameSize(HWND hwnd) {
    const WindowRecord* w = Find(hwnd);
    if (!w)
        return {};
    RECT insets = detail::FrameInsets(*w);
    return {insets.left + insets.right, insets.top + insets.bottom};
}

RECT FrameInsetsForStyle(DWORD style) {
    WindowRecord probe;
    // The probe is never entered in the window table. Without WS_CHILD it is measured as a
    // top-level window.
    probe.style = style & ~WS_CHILD;
    return detail::FrameInsets(probe);
}

// The result tells whether the window was visible before, not whether the call succeeded.
bool ShowWindow(HWND hwnd, int showCmd) {
    WindowRecord* w = Find(hwnd);
    if (!w)
        return false;
    const bool wasVisible = w->visible;
    switch (showCmd) {
    case SW_HIDE:
        if (!wasVisible)
            return false;
        SendMessage(hwnd, WM_SHOWWINDOW, 0);
        if (!(w = Find(hwnd)))
            return true;
        // The focus leaves while the window is still visible; a child hands it to its parent, a
        // top-level window to nobody.
        detail::ForgetFocusWithin(hwnd, detail::IsTopLevel(*w) ? 0 : w->parent);
        Apply(hwnd, {PosOf(hwnd, GetWindowBounds(hwnd)), std::nullopt, false});
        return true;
    case SW_SHOWMAXIMIZED:
        if (!wasVisible)
            SendMessage(hwnd, WM_SHOWWINDOW, 1);
        ChangeState(hwnd, ShowState::Maximized, true);
        Activate(hwnd);
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
        if (!wasVisible)
            SendMessage(hwnd, WM_SHOWWINDOW, 1);
        detail::ForgetFocusWithin(hwnd);
        ChangeState(hwnd, ShowState::Minimized, true);
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE: {
        if (!wasVisible)
            SendMessage(hwnd, WM_SHOWWINDOW, 1);
        const bool backToMaximized =
            showCmd == SW_RESTORE && w->state == ShowState::Minimized && w->restoreToMaximized;
        ChangeState(hwnd, backToMaximized ? ShowState::Maximized : ShowState::Normal, true);
        Activate(hwnd);
        break;
    }
    default: // SW_SHOW, SW_SHOWNA, SW_SHOWNOACTIVATE
        if (wasVisible)
            return true;
        SendMessage(hwnd, WM_SHOWWINDOW, 1);
        // No state is given, so a hidden window that is minimised or maximised reappears that way.
        Apply(hwnd, {PosOf(hwnd, GetWindowBounds(hwnd)), std::nullopt, true});
        if (showCmd == SW_SHOW)
            Activate(hwnd);
        break;
    }
    if (!wasVisible)
        UpdateWindow(hwnd);
    return wasVisible;
}

void FitMaximizedToScreen(HWND hwnd) {
    WindowRecord* w = Find(hwnd);
    if (!w || w->state != ShowState::Maximized)
        return;
    w->givenMaximized.reset(); // given for the old screen
    // MaximizeTo tests the state once more, as computing the bounds has run the window's handler.
    MaximizeTo(hwnd, MaximizedBounds(hwnd));
}

void FitOntoScreen(HWND hwnd) {
    WindowRecord* w = Find(hwnd);
    if (!w || !detail::IsTopLevel(*w))
        return;
    const RECT& area = GetScreenMetrics().workArea;
    // Only the remembered bounds move here, so no message is sent: 1500..1900 on an area ending at
    // 1280 becomes 880..1280.
    if (w->state != ShowState::Normal) {
        w->normalBounds = PulledOnto(w->normalBounds, area);
        return;
    }
    Apply(hwnd, {PosOf(hwnd, PulledOnto(w->bounds, area)), std::nullopt, std::nullopt});
}

void MaximizeTo(HWND hwnd, const RECT& bounds) {
    if (IsZoomed(hwnd))
        Apply(hwnd, {PosOf(hwnd, bounds), std::nullopt, std::nullopt});
}

void SetGivenMaximizedBounds(HWND hwnd, const std::optional<RECT>& bounds) {
    // Only stored here; the window does not move until its maximised bounds are next worked out.
    if (WindowRecord* w = Find(hwnd))
        w->givenMaximized = bounds;
}

bool IsWindowVisible(HWND hwnd) {
    const WindowRecord* w = Find(hwnd);
    if (!w)
        return false;
    for (; w; w = Find(w->parent)) {
        if (!w->visible)
            return false;
    }
    return true;
}

bool IsZoomed(HWND hwnd) {
    const WindowRecord* w = Find(hwnd);
    return w && w->state == ShowState::Maximized;
}

bool IsIconic(HWND hwnd) {
    const WindowRecord* w = Find(hwnd);
    return w && w->state == ShowState::Minimized;
}

bool GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement) {
    const WindowRecord* w = Find(hwnd);
    if (!w || !placement)
        return false;
    placement->length = kWindowPlacementLength;
    placement->flags = w->restoreToMaximized ? WPF_RESTORETOMAXIMIZED : 0;
    switch (w->state) {
    case ShowState::Maximized:
        placement->showCmd = SW_SHOWMAXIMIZED;
        break;
    case ShowState::Minimized:
        placement->showCmd = SW_SHOWMINIMIZED;
        break;
    default:
        placement->showCmd = SW_SHOWNORMAL;
        break;
    }
    placement->ptMinPosition = w->minPosition;
    placement->ptMaxPosition = w->maxPosition;
    // The current bounds count in the normal state; otherwise the ones a restore would use.
    placement->rcNormalPosition = w->state == ShowState::Normal ? w->bounds : w->normalBounds;
    return true;
}

bool SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement) {
    WindowRecord* w = Find(hwnd);
    if (!w || !placement || placement->length != kWindowPlacementLength)
        return false;
    w->minPosition = placement->ptMinPosition;
    w->maxPosition = placement->ptMaxPosition;
    w->normalBounds = placement->rcNormalPosition;
    // Must come before ShowWindow: leaving the normal state copies the current bounds into
    // normalBounds, which would overwrite the placement just stored.
    if (w->state == ShowState::Normal)
        Apply(hwnd, {PosOf(hwnd, placement->rcNormalPosition), std::nullopt, std::nullopt});
    switch (placement->showCmd) {
    case SW_HIDE:
        ShowWindow(hwnd, SW_HIDE);
        break;
    case SW_SHOWMAXIMIZED:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        ShowWindow(hwnd, static_cast<int>(placement->showCmd));
        break;
    default:
        break;
    }
    return true;
}

MINMAXINFO QueryMinMaxInfo(HWND hwnd) {
    const ScreenMetrics& m = GetScreenMetrics();
    MINMAXINFO mmi;
    mmi.ptMaxSize = {m.MaximizedWidth(), m.MaximizedHeight()};
    // The frame is pushed outside the work area: with its left edge at 0 and a frame width of 4,
    // the window starts at -4.
    mmi.ptMaxPosition = {m.workArea.left - m.frameWidth, m.workArea.top - m.frameWidth};
    mmi.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    mmi.ptMaxTrackSize = {GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
    // The handler edits the defaults in place, and what it leaves alone stands. It may also
    // destroy the window, so callers must look up their record again.
    SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    return mmi;
}

bool UpdateWindow(HWND hwnd) {
    if (!IsWindowVisible(hwnd))
        return false;
    CurrentHost().WindowValidated(hwnd); // invalidations while it paints still count
    HDC hdc = GetDC(hwnd);
    SendMessage(hwnd, WM_ERASEBKGND, hdc);
    ReleaseDC(hwnd, hdc);
    SendMessage(hwnd, WM_PAINT);
    return true;
}

bool InvalidateRect(HWND hwnd) {
    if (!IsWindow(hwnd))
        return false;
    CurrentHost().InvalidateWindow(hwnd);
    return true;
}

} // namespace win
