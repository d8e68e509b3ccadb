#pragma once

#include "platform/win/Types.h"

#include <chrono>

// The thread's message queue: posted messages, timers and the quit request.
namespace win {

struct MSG {
    HWND hwnd = 0;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

bool PostMessage(HWND hwnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
void PostQuitMessage(int exitCode);

// Takes the next message, waiting on the display host while there is none. Returns false for
// WM_QUIT (its exit code in wParam).
bool GetMessage(MSG* msg);
// Takes the next message if one is ready, without waiting; the host's pending events are
// turned into messages first.
bool PeekMessage(MSG* msg);
LRESULT DispatchMessage(const MSG& msg);

// WM_TIMER(id) to the window every `elapseMs` while the loop runs. Returns the id, 0 on failure.
UINT SetTimer(HWND hwnd, UINT id, UINT elapseMs);
bool KillTimer(HWND hwnd, UINT id);
// Lets `elapsed` pass for every timer at once, so tests step timers without waiting. A timer
// that became due more than once still yields one WM_TIMER, as with real time.
void ElapseTimers(std::chrono::milliseconds elapsed);

} // namespace win
