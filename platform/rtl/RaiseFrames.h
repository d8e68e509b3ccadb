#pragma once

#include <array>

// The stack where an exception was raised, as raw return addresses, innermost first. Capturing
// it is the work of a hook that a crash reporter installs; without one nothing is captured.
struct TRaiseFrames {
    static constexpr int Capacity = 48;
    std::array<void*, Capacity> Frames{};
    int Count = 0;
};

using TRaiseHook = void (*)(TRaiseFrames& frames);

// Installs the hook (nullptr: none) that every run-time library exception calls when it is
// constructed; returns the previous one.
TRaiseHook SetRaiseHook(TRaiseHook hook);
// Runs the installed hook, if any, on `frames`.
void CaptureRaiseFrames(TRaiseFrames& frames);
