/*
 * Keeps a record of each window in one table, keyed by handle, and delivers messages by calling
 * the procedure stored there directly. Functions look the record up with Find, give a neutral
 * result for an unknown handle, and tell the display host about changes it has to show.
 * SendMessage falls back to DefWindowProc when a window has no procedure, and DefWindowProc may
 * send further messages, so calls nest. Any send can destroy windows, so a record pointer must be
 * found again before it is used after one.
 */
#include "platform/win/Window.h"

#include "platform/win/Focus.h"
#include "platform/win/Geometry.h"
#include "platform/win/Host.h"
#include "platform/win/ScreenMetrics.h"
#include "platform/win/WindowTable.h"

#include <algorithm>
#include <unordered_map>

namespace win {

namespace detail {

namespace {
struct Table {
    // Map nodes do not move when others are added or erased, so a record's address holds until its
    // own window is erased.
    std::unordered_map<HWND, WindowRecord> windows;
    // Only grows, which keeps handles unique; 0 is left to mean no window.
    HWND nextHandle = 0x100;
};

// Never destroyed: windows may still go away while the program's statics are torn down.
Table& TheTable() {
    static Table& table = *new Table;
    return table;
}
} // namespace

// Handle 0 is never in the table, so looking up the parent of a window without one simply gives
// nullptr.
WindowRecord* Find(HWND hwnd) {
    auto& windows = TheTable().windows;
    auto it = windows.find(hwnd);
    return it == windows.end() ? nullptr : &it->second;
}

bool IsTopLevel(const WindowRecord& w) {
    return (w.style & WS_CHILD) == 0;
}

RECT FrameInsets(const WindowRecord& w) {
    // A child has no frame here: its client area is its whole bounds.
    if (!IsTopLevel(w))
        return {};
    const ScreenMetrics& m = GetScreenMetrics();
    int border = 0;
    if (w.style & WS_THICKFRAME)
        border = m.frameWidth;
    else if (w.style & WS_CAPTION)
        border = m.fixedFrameWidth;
    int caption = (w.style & WS_CAPTION) ? m.captionHeight : 0;
    // The caption adds to the top only: with a border of 4 and a caption of 20 the insets are {4,
    // 24, 4, 4}.
    return {border, border + caption, border, border};
}

} // namespace detail

using detail::Find;
using detail::WindowRecord;

HWND CreateWindowEx(const CreateParams& params) {
    auto& table = detail::TheTable();
    // 0 asks for no parent; any other handle must exist, or nothing is created and no handle is
    // used up.
    if (params.parent != 0 && !Find(params.parent))
        return 0;
    HWND hwnd = table.nextHandle++;
    WindowRecord& w = table.windows[hwnd];
    w.handle = hwnd;
    w.parent = params.parent;
    w.className = params.className;
    w.realClass = params.realClass;
    w.text = params.text;
    // Visibility lives in the record's own flag, which starts false; the requested WS_VISIBLE is
    // acted on at the end, after WM_CREATE.
    w.style = params.style & ~WS_VISIBLE;
    w.bounds = params.bounds;
    w.normalBounds = params.bounds;
    w.enabled = (params.style & WS_DISABLED) == 0;
    w.proc = params.proc;
    if (WindowRecord* parent = Find(params.parent))
        parent->children.push_back(hwnd);
    // By now the record is filled in and linked to its parent, so both the host and the WM_CREATE
    // handler can work with the window. The handler's result is not looked at.
    CurrentHost().WindowCreated(hwnd);
    SendMessage(hwnd, WM_CREATE);
    if (params.style & WS_VISIBLE)
        ShowWindow(hwnd, SW_SHOWNA);
    return hwnd;
}

namespace {
void SendDestroy(HWND hwnd) {
    SendMessage(hwnd, WM_DESTROY);
    // Looked up again because the handler may have destroyed the window. The children are walked
    // in a copy, as their handlers may change the list.
    if (WindowRecord* w = Find(hwnd)) {
        for (HWND child : std::vector<HWND>(w->children))
            SendDestroy(child);
    }
}

// Works from the leaves up, so a parent's record outlives those of its children and each child can
// still take itself off the parent's list. That removal is also why the loop walks a copy.
void Forget(HWND hwnd) {
    WindowRecord* w = Find(hwnd);
    if (!w)
        return;
    for (HWND child : std::vector<HWND>(w->children))
        Forget(child);
    SendMessage(hwnd, WM_NCDESTROY);
    w = Find(hwnd);
    if (WindowRecord* parent = Find(w->parent))
        std::erase(parent->children, hwnd);
    // The host is told while the record can still be found; only then is it erased.
    CurrentHost().WindowDestroyed(hwnd);
    detail::TheTable().windows.erase(hwnd);
}
} // namespace

// Hiding and giving up the focus come first, while the whole tree still exists. Two passes follow:
// for a window A with a child B, WM_DESTROY goes to A then B, and WM_NCDESTROY to B then A. An
// unknown handle, such as one already destroyed, gives false.
bool DestroyWindow(HWND hwnd) {
    if (!Find(hwnd))
        return false;
    ShowWindow(hwnd, SW_HIDE);
    detail::ForgetFocusWithin(hwnd);
    SendDestroy(hwnd);
    Forget(hwnd);
    return true;
}

bool IsWindow(HWND hwnd) {
    return Find(hwnd) != nullptr;
}

HWND GetParent(HWND hwnd) {
    const WindowRecord* w = Find(hwnd);
    return w ? w->parent : 0;
}

std::vector<HWND> GetChildren(HWND hwnd) {
    const WindowRecord* w = Find(hwnd);
    return w ? w->children : std::vector<HWND>{};
}

std::string GetClassName(HWND hwnd) {
    const WindowRecord* w = Find(hwnd);
    return w ? w->className : std::string();
}

DWORD GetWindowStyle(HWND hwnd) {
    const WindowRecord* w = Find(hwnd);
    if (!w)
        return 0;
    return w->style | (w->visible ? WS_VISIBLE : 0) | (w->enabled ? 0 : WS_DISABLED);
}

void SetWindowStyle(HWND hwnd, DWORD style) {
    if (WindowRecord* w = Find(hwnd)) {
        // Visibility and the enabled state have flags of their own, so these two bits cannot be
        // changed through the style.
        w->style = style & ~(WS_VISIBLE | WS_DISABLED);
        CurrentHost().WindowChanged(hwnd);
    }
}

std::string RealGetWindowClass(HWND hwnd) {
    const WindowRecord* w = Find(hwnd);
    return w ? w->realClass : std::string();
}

std::vector<HWND> GetTopLevelWindows() {
    std::vector<HWND> windows;
    for (const auto& [hwnd, w] : detail::TheTable().windows) {
        if (detail::IsTopLevel(w))
            windows.push_back(hwnd);
    }
    // The map has no useful order.
    std::sort(windows.begin(), windows.end()); // handles grow with creation
    return windows;
}

void SetWindowFont(HWND hwnd, const LogFont& font) {
    WindowRecord* w = Find(hwnd);
    // Setting the same font again does not bother the host.
    if (!w || w->font == font)
        return;
    w->font = font;
    CurrentHost().WindowChanged(hwnd);
}

std::optional<LogFont> GetWindowFont(HWND hwnd) {
    const WindowRecord* w = Find(hwnd);
    return w ? w->font : std::nullopt;
}

void SetWindowImage(HWND hwnd, const PixelBuffer& image) {
    WindowRecord* w = Find(hwnd);
    if (!w || w->image == image)
        return;
    w->image = image;
    CurrentHost().WindowChanged(hwnd);
}

// Points into the record, so it is valid only while the window exists, and its content changes
// with SetWindowImage.
const PixelBuffer* GetWindowImage(HWND hwnd) {
    const WindowRecord* w = Find(hwnd);
    return w ? &w->image : nullptr;
}

namespace {
PixelBuffer& ApplicationIcon() {
    static PixelBuffer icon;
    return icon;
}
} // namespace

void SetApplicationIcon(const PixelBuffer& icon) {
    if (ApplicationIcon() == icon)
        return;
    ApplicationIcon() = icon;
    CurrentHost().ApplicationIconChanged();
}

// Refers to the one shared buffer, so a reference that is kept shows later icons too.
const PixelBuffer& GetApplicationIcon() {
    return ApplicationIcon();
}

void SetWindowTextLimit(HWND hwnd, int limit) {
    WindowRecord* w = Find(hwnd);
    // Negative limits become 0, no limit, before the comparison: -5 on an unlimited edit changes
    // nothing and the host is not told.
    limit = std::max(limit, 0);
    if (!w || w->textLimit == limit)
        return;
    w->textLimit = limit;
    CurrentHost().WindowChanged(hwnd);
}

int GetWindowTextLimit(HWND hwnd) {
    const WindowRecord* w = Find(hwnd);
    return w ? w->textLimit : 0;
}

std::string GetWindowText(HWND hwnd) {
    const WindowRecord* w = Find(hwnd);
    return w ? w->text : std::string();
}

bool SetWindowText(HWND hwnd, std::string_view text) {
    WindowRecord* w = Find(hwnd);
    if (!w)
        return false;
    // The window itself gets no message. Unchanged text still counts as success.
    if (w->text != text) {
        w->text = text;
        CurrentHost().WindowChanged(hwnd);
    }
    return true;
}

bool IsWindowEnabled(HWND hwnd) {
    const WindowRecord* w = Find(hwnd);
    return w && w->enabled;
}

bool EnableWindow(HWND hwnd, bool enable) {
    WindowRecord* w = Find(hwnd);
    if (!w)
        return false;
    // Taken before the change, as the result tells the earlier state: true when the window was
    // disabled.
    bool wasDisabled = !w->enabled;
    if (w->enabled != enable) {
        w->enabled = enable;
        CurrentHost().WindowChanged(hwnd);
        // Sent last, and only on a real change; the handler already sees the new state.
        SendMessage(hwnd, WM_ENABLE, enable ? 1 : 0);
    }
    return wasDisabled;
}

WNDPROC SetWindowLongA(HWND hwnd, int index, WNDPROC proc) {
    WindowRecord* w = Find(hwnd);
    if (!w || index != GWL_WNDPROC)
        return nullptr;
    // After the swap the parameter holds the previous procedure, which goes back to the caller to
    // chain to.
    std::swap(w->proc, proc);
    return proc;
}

WNDPROC GetWindowProc(HWND hwnd) {
    const WindowRecord* w = Find(hwnd);
    return w ? w->proc : nullptr;
}

LRESULT CallWindowProc(const WNDPROC& proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!proc)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    // Keep the procedure alive for the whole call, even if it is replaced meanwhile.
    WNDPROC keep = proc;
    return (*keep)(hwnd, msg, wParam, lParam);
}

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    WindowRecord* w = Find(hwnd);
    if (!w)
        return 0;
    // A copy, so a procedure installed during this call takes effect from the next message on.
    WNDPROC proc = w->proc;
    // Handles are never reused, so the record found again afterwards is this window's.
    struct Receiving {
        HWND hwnd;
        // Runs on return and also when the procedure throws, and finds the record by handle
        // because the window may be gone by then.
        ~Receiving() {
            if (WindowRecord* again = Find(hwnd))
                --again->receiving;
        }
    } receiving{hwnd};
    // A count and not a flag, since sends nest: a procedure that sends to its own window takes it
    // from 1 to 2, and the inner return brings it back to 1, still receiving.
    ++w->receiving;
    return CallWindowProc(proc, hwnd, msg, wParam, lParam);
}

bool IsReceivingMessage(HWND hwnd) {
    const WindowRecord* w = Find(hwnd);
    return w && w->receiving > 0;
}

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_SETCURSOR:
        // The parent may choose the pointer over its children first.
        if (HWND parent = GetParent(hwnd); parent && (GetWindowStyle(hwnd) & WS_CHILD))
            return SendMessage(parent, WM_SETCURSOR, wParam, lParam);
        // The climb through the parents ends at a window that is not a child. wParam is passed on
        // unchanged, so it still names the window under the pointer.
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits can carry the sizing edge, so they are masked off to compare the
        // command alone.
        switch (wParam & 0xFFF0) {
        case SC_MAXIMIZE:
            ShowWindow(hwnd, SW_MAXIMIZE);
            break;
        case SC_MINIMIZE:
            ShowWindow(hwnd, SW_MINIMIZE);
            break;
        case SC_RESTORE:
            ShowWindow(hwnd, SW_RESTORE);
            break;
        case SC_CLOSE:
            SendMessage(hwnd, WM_CLOSE);
            break;
        case SC_SIZE:
        case SC_MOVE: {
            WindowRecord* w = Find(hwnd);
            // One loop at a time, and only for a visible top-level window that is neither
            // minimised nor maximised; otherwise the request is dropped without a message.
            if (!w || w->dragCommand != 0 || !detail::IsTopLevel(*w) || !IsWindowVisible(hwnd) ||
                w->state != detail::ShowState::Normal)
                break;
            if ((wParam & 0xFFF0) == SC_SIZE && !(w->style & WS_THICKFRAME))
                break; // a border that cannot be sized

            // Set before the send, so that the handler already finds the loop running. The edge
            // bits are kept, because the drag steps read them.
            w->dragCommand = wParam;
            SendMessage(hwnd, WM_ENTERSIZEMOVE);
            break;
        }
        default:
            break;
        }
        return 0;
    case WM_CLOSE:
        // Reached only when the window's procedure passes WM_CLOSE on; one that handles it itself
        // can keep the window open.
        DestroyWindow(hwnd);
        return 0;
    case WM_ACTIVATE:
        // A minimised window can become active without taking the keyboard focus.
        if (LOWORD(wParam) != WA_INACTIVE && !IsIconic(hwnd))
            SetFocus(hwnd);
        return 0;
    default:
        return 0;
    }
}

} // namespace win
