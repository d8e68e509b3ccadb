#include "platform/rtl/RaiseFrames.h"

#include <atomic>

namespace {
std::atomic<TRaiseHook> installedHook{nullptr};
} // namespace

TRaiseHook SetRaiseHook(TRaiseHook hook) {
    return installedHook.exchange(hook);
}

// Kept out of line and its call to the hook out of tail position, so that this frame is always
// on the stack and a hook may skip exactly this frame and its own.
__attribute__((noinline)) void CaptureRaiseFrames(TRaiseFrames& frames) {
    if (TRaiseHook hook = installedHook.load(std::memory_order_relaxed))
        hook(frames);
    asm volatile("" ::: "memory");
}
