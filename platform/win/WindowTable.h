#pragma once

#include "platform/win/LogFont.h"
#include "platform/win/PixelBuffer.h"
#include "platform/win/Types.h"
#include "platform/win/WindowProc.h"

#include <optional>
#include <string>
#include <vector>

// The window system's record of every window; shared by its own sources only.
namespace win::detail {

enum class ShowState { Normal, Minimized, Maximized };

struct WindowRecord {
    HWND handle = 0;
    HWND parent = 0;
    std::string className;
    std::string realClass; // the system class the window's class builds on ("EDIT", "BUTTON")
    std::string text;
    DWORD style = 0;
    RECT bounds;       // outer bounds in the parent's client area (screen for a top level)
    RECT normalBounds; // bounds to restore to from minimised or maximised
    POINT minPosition{-1, -1};
    POINT maxPosition{-1, -1};
    bool visible = false;
    bool enabled = true;
    ShowState state = ShowState::Normal;
    bool restoreToMaximized = false; // minimised from the maximised state
    // The maximised bounds a window manager gave the window; none: the window system computes
    // them from WM_GETMINMAXINFO.
    std::optional<RECT> givenMaximized;
    WNDPROC proc;
    std::vector<HWND> children;
    // The size or move loop the user is in: SC_SIZE + edge or SC_MOVE, 0 for none.
    WPARAM dragCommand = 0;
    int receiving = 0;           // messages to it whose delivery has not returned yet
    std::optional<LogFont> font; // the font its native control shows
    PixelBuffer image;           // the image a button shows
    int textLimit = 0;           // the characters the user may type into an edit; 0: any
    PixelBuffer surface;         // a top-level window's client-area pixels
};

WindowRecord* Find(HWND hwnd);
bool IsTopLevel(const WindowRecord& w);
// Distance from the outer edges to the client area: left, top, right, bottom.
RECT FrameInsets(const WindowRecord& w);

} // namespace win::detail
