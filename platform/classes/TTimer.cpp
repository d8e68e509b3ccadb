/*
 * Turns the WM_TIMER messages of a hidden window into OnTimer calls. The constructor makes the
 * window, and each change of Enabled or Interval goes through UpdateTimer, which restarts or stops
 * the system timer.
 */
#include "platform/classes/TTimer.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"

namespace {
// Timer ids are counted per window, and each TTimer has its own window, so one id serves them all.
constexpr win::UINT kTimerId = 1;
}

const TClassInfo& TTimer::ClassInfo() {
    using T = TTimer;
    static const TClassInfo info = ClassBuilder<T>("TTimer", &TComponent::ClassInfo())
                                       .Boolean("Enabled", &T::Enabled, &T::SetEnabled, true)
                                       .Integer("Interval", &T::Interval, &T::SetInterval, 1000)
                                       .Event("OnTimer", "TNotifyEvent", &T::OnTimer)
                                       .Creatable()
                                       .Build();
    return info;
}

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {
    win::CreateParams params;
    params.className = "TTimerWindow";
    params.proc = win::MakeWindowProc([this](win::HWND h, win::UINT m, win::WPARAM w,
                                             win::LPARAM l) { return WndProc(h, m, w, l); });
    FWindow = win::CreateWindowEx(params);
    // With the initial values, enabled and 1000, the timer already runs when the constructor
    // returns.
    UpdateTimer();
}

TTimer::~TTimer() {
    win::KillTimer(FWindow, kTimerId);
    // The window procedure holds a pointer to this object, so the window must not outlive it.
    win::DestroyWindow(FWindow);
}

void TTimer::SetEnabled(bool value) {
    // Setting the same value again must not restart the period that is running.
    if (value == FEnabled)
        return;
    FEnabled = value;
    UpdateTimer();
}

void TTimer::SetInterval(int value) {
    if (value == FInterval)
        return;
    FInterval = value;
    UpdateTimer();
}

void TTimer::UpdateTimer() {
    // Stopping first covers both cases: going from 1000 to 0 leaves no timer, and going to 500
    // starts a new period.
    win::KillTimer(FWindow, kTimerId);
    if (FEnabled && FInterval > 0)
        win::SetTimer(FWindow, kTimerId, static_cast<win::UINT>(FInterval));
}

win::LRESULT TTimer::WndProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam,
                             win::LPARAM lParam) {
    if (msg != win::WM_TIMER)
        return win::DefWindowProc(hwnd, msg, wParam, lParam);
    if (OnTimer)
        OnTimer(this);
    return 0;
}
