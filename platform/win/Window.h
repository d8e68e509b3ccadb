#pragma once

#include "platform/win/Types.h"
#include "platform/win/WindowProc.h"

#include <string>
#include <string_view>
#include <vector>

// Windows, their procedures and synchronous message delivery.
namespace win {

struct CreateParams {
    std::string className;
    std::string text;
    DWORD style = 0;
    HWND parent = 0;
    RECT bounds; // outer bounds: in the parent's client area, or on the screen for a top level
    WNDPROC proc;
};

// Creates the window (hidden unless WS_VISIBLE) and sends it WM_CREATE. Handles are unique
// and never 0.
HWND CreateWindowEx(const CreateParams& params);
// Sends WM_DESTROY to the window and then to its children, WM_NCDESTROY last, and forgets them.
bool DestroyWindow(HWND hwnd);
bool IsWindow(HWND hwnd);
HWND GetParent(HWND hwnd);
// Children in creation order.
std::vector<HWND> GetChildren(HWND hwnd);
std::string GetClassName(HWND hwnd);
DWORD GetWindowStyle(HWND hwnd);
void SetWindowStyle(HWND hwnd, DWORD style);

std::string GetWindowText(HWND hwnd);
bool SetWindowText(HWND hwnd, std::string_view text);

bool IsWindowEnabled(HWND hwnd);
bool EnableWindow(HWND hwnd, bool enable);

// Installs a window procedure (index GWL_WNDPROC) and returns the previous one; nullptr and no
// change for an unknown window or index.
WNDPROC SetWindowLongA(HWND hwnd, int index, WNDPROC proc);
WNDPROC GetWindowProc(HWND hwnd);
LRESULT CallWindowProc(const WNDPROC& proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Delivers the message to the window's current procedure before returning; re-entrant.
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
// The window system's own handling of a message.
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

} // namespace win
