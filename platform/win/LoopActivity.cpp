/*
 * Hands each report of waiting or waking to the single installed hook; with none installed the
 * report is dropped.
 */
#include "platform/win/LoopActivity.h"

#include <atomic>

namespace win {

namespace {
std::atomic<LoopActivityHook> installedHook{nullptr};
} // namespace

LoopActivityHook SetLoopActivityHook(LoopActivityHook hook) {
    return installedHook.exchange(hook);
}

void LoopWaits(bool waiting) {
    if (LoopActivityHook hook = installedHook.load(std::memory_order_relaxed))
        hook(waiting);
}

} // namespace win
