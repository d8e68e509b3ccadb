#pragma once

#include "platform/win/Window.h"

#include <string>
#include <vector>

// A window whose procedure records every message it receives, then does the default.
struct RecordedWindow {
    std::vector<win::UINT> messages;
    win::HWND hwnd = 0;

    explicit RecordedWindow(win::DWORD style, win::RECT bounds = {100, 50, 500, 350},
                            win::HWND parent = 0) {
        win::CreateParams params;
        params.className = "Recorded";
        params.style = style;
        params.parent = parent;
        params.bounds = bounds;
        params.proc =
            win::MakeWindowProc([this](win::HWND h, win::UINT msg, win::WPARAM w, win::LPARAM l) {
                messages.push_back(msg);
                return win::DefWindowProc(h, msg, w, l);
            });
        hwnd = win::CreateWindowEx(params);
        messages.clear();
    }
    ~RecordedWindow() { win::DestroyWindow(hwnd); }
    RecordedWindow(const RecordedWindow&) = delete;
    RecordedWindow& operator=(const RecordedWindow&) = delete;

    std::vector<win::UINT> Take() {
        std::vector<win::UINT> taken;
        taken.swap(messages);
        return taken;
    }
};
