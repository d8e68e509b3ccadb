#pragma once

#include "platform/win/LogFont.h"
#include "platform/win/PixelBuffer.h"
#include "platform/win/Types.h"
#include "platform/win/WindowProc.h"

#include <optional>

#include <string>
#include <string_view>
#include <vector>

// Windows, their procedures and synchronous message delivery.
namespace win {

struct CreateParams {
    std::string className;
    // The system class that the window's class builds on: "EDIT" for an edit field, "BUTTON"
    // for a push button, empty for a plain window. A display host shows an edit or a button
    // as a native control of its own.
    std::string realClass;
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
std::string RealGetWindowClass(HWND hwnd);
// The top-level windows in creation order.
std::vector<HWND> GetTopLevelWindows();
DWORD GetWindowStyle(HWND hwnd);
void SetWindowStyle(HWND hwnd, DWORD style);

std::string GetWindowText(HWND hwnd);
bool SetWindowText(HWND hwnd, std::string_view text);

// The font a window's native control shows (an edit's text, a button's caption). The class
// library sets it as it hands WM_SETFONT straight to the window's default procedure, so no
// window procedure sees a message; the display host is told.
void SetWindowFont(HWND hwnd, const LogFont& font);
std::optional<LogFont> GetWindowFont(HWND hwnd);
// The image a button shows (BM_SETIMAGE, handed over the same way); an empty buffer for none.
void SetWindowImage(HWND hwnd, const PixelBuffer& image);
const PixelBuffer* GetWindowImage(HWND hwnd);
// The application's icon, which the display shows for the program and its top-level windows
// (none has an icon of its own); an empty buffer for none. The display host is told.
void SetApplicationIcon(const PixelBuffer& icon);
const PixelBuffer& GetApplicationIcon();
// How many characters the user may type into an edit (EM_LIMITTEXT, handed over the same way);
// 0 for no limit.
void SetWindowTextLimit(HWND hwnd, int limit);
int GetWindowTextLimit(HWND hwnd);

bool IsWindowEnabled(HWND hwnd);
bool EnableWindow(HWND hwnd, bool enable);

// Installs a window procedure (index GWL_WNDPROC) and returns the previous one; nullptr and no
// change for an unknown window or index.
WNDPROC SetWindowLongA(HWND hwnd, int index, WNDPROC proc);
WNDPROC GetWindowProc(HWND hwnd);
LRESULT CallWindowProc(const WNDPROC& proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Delivers the message to the window's current procedure before returning; re-entrant.
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
// Whether a message sent to the window is being delivered (its procedure has not returned).
bool IsReceivingMessage(HWND hwnd);
// The window system's own handling of a message. WM_SYSCOMMAND carries out SC_MAXIMIZE,
// SC_MINIMIZE, SC_RESTORE and SC_CLOSE; SC_SIZE and SC_MOVE enter the user's size or move loop
// of a visible, normal top-level window (WM_ENTERSIZEMOVE), which UserInput.h steps and ends.
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

} // namespace win
