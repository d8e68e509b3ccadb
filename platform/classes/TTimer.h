#pragma once

#include "platform/classes/Events.h"
#include "platform/classes/TComponent.h"
#include "platform/win/WindowProc.h"

// Runs OnTimer every Interval milliseconds while it is Enabled. The ticks are WM_TIMER
// messages of the message loop, sent to a hidden window of the timer's own, so they come only
// while messages are processed.
class TTimer : public TComponent {
    PUBLISHED_CLASS
public:
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    // Milliseconds between ticks; 0 or less stops the timer until a positive value is set.
    int Interval() const { return FInterval; }
    void SetInterval(int value);

    TNotifyEvent OnTimer;

private:
    // Starts the window system's timer afresh when the timer should run, else stops it.
    void UpdateTimer();
    win::LRESULT WndProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);

    bool FEnabled = true;
    int FInterval = 1000;
    win::HWND FWindow = 0;
};
