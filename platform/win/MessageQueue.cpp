/*
 * Hands out posted messages and timer ticks, one at a time, from a single queue for the whole
 * process. Posted messages go first and due timers follow; when neither is ready, the host is
 * asked for events, which arrive here as further messages. Nothing is locked, so callers must stay
 * on one thread.
 */
#include "platform/win/MessageQueue.h"

#include "platform/win/Host.h"
#include "platform/win/Window.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <vector>

namespace win {

namespace {
using Clock = std::chrono::steady_clock;

struct Timer {
    HWND hwnd;
    UINT id;
    std::chrono::milliseconds interval;
    Clock::time_point due;
};

struct Queue {
    std::deque<MSG> posted;
    std::vector<Timer> timers;
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

// A due timer becomes one WM_TIMER; it is not queued again until it has been taken.
bool TakeDueTimer(MSG* msg) {
    auto& timers = TheQueue().timers;
    // Timers do not outlive their window; they are dropped here before one can fire.
    std::erase_if(timers, [](const Timer& t) { return !IsWindow(t.hwnd); });
    auto now = Clock::now();
    for (Timer& t : timers) {
        if (t.due <= now) {
            // Counted from now, not from the missed time: a 10 ms timer taken 35 ms late ticks
            // once, then again 10 ms later.
            t.due = now + t.interval;
            *msg = {t.hwnd, WM_TIMER, t.id, 0};
            return true;
        }
    }
    return false;
}

bool TakeReady(MSG* msg) {
    auto& posted = TheQueue().posted;
    if (!posted.empty()) {
        *msg = posted.front();
        posted.pop_front();
        return true;
    }
    return TakeDueTimer(msg);
}

std::chrono::milliseconds TimeToNextTimer() {
    // The longest wait, even without timers. Timers due in 250 and 40 ms give 40; an overdue one
    // gives 0.
    auto wait = std::chrono::milliseconds(100);
    auto now = Clock::now();
    for (const Timer& t : TheQueue().timers) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(t.due - now);
        wait = std::min(wait, std::max(left, std::chrono::milliseconds(0)));
    }
    return wait;
}
} // namespace

bool PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Window 0 is accepted; DispatchMessage later drops such a message.
    if (hwnd != 0 && !IsWindow(hwnd))
        return false;
    TheQueue().posted.push_back({hwnd, msg, wParam, lParam});
    return true;
}

void PostQuitMessage(int exitCode) {
    TheQueue().posted.push_back({0, WM_QUIT, static_cast<WPARAM>(exitCode), 0});
}

bool GetMessage(MSG* msg) {
    // A wait may end without a message, so the queue is tried again.
    while (!TakeReady(msg))
        CurrentHost().WaitForEvents(TimeToNextTimer());
    return msg->message != WM_QUIT;
}

bool PeekMessage(MSG* msg) {
    if (TakeReady(msg))
        return true;
    CurrentHost().WaitForEvents(std::chrono::milliseconds(0));
    return TakeReady(msg);
}

LRESULT DispatchMessage(const MSG& msg) {
    return msg.hwnd == 0 ? 0 : SendMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

UINT SetTimer(HWND hwnd, UINT id, UINT elapseMs) {
    if (!IsWindow(hwnd))
        return 0;
    auto& timers = TheQueue().timers;
    // Setting an id again for the same window replaces its timer.
    std::erase_if(timers, [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    // An interval of 0 is raised to 1 ms, so a timer just taken is not due again at once.
    auto interval = std::chrono::milliseconds(std::max<UINT>(elapseMs, 1));
    timers.push_back({hwnd, id, interval, Clock::now() + interval});
    return id;
}

bool KillTimer(HWND hwnd, UINT id) {
    return std::erase_if(TheQueue().timers,
                         [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; }) > 0;
}

void ElapseTimers(std::chrono::milliseconds elapsed) {
    for (Timer& t : TheQueue().timers)
        t.due -= elapsed;
}

} // namespace win
