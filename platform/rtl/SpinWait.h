#pragma once

#include <atomic>
#include <chrono>
#include <thread>

// Sets `done` and wakes whoever sleeps in SpinWait on it.
inline void SetAndWake(std::atomic<bool>& done) {
    done.store(true, std::memory_order_release);
    done.notify_all();
}

// Returns once `done` is set (by SetAndWake, on another thread). A sleeping thread
// can take longer to be woken than a short wait lasts (a millisecond and more on a virtual
// machine, whose idle processor is halted): this spins, giving way to any other thread of its
// processor, for up to `spin`, and only then sleeps until it is told.
inline void SpinWait(const std::atomic<bool>& done,
                     std::chrono::milliseconds spin = std::chrono::milliseconds(50)) {
    const auto sleepFrom = std::chrono::steady_clock::now() + spin;
    while (!done.load(std::memory_order_acquire)) {
        if (std::chrono::steady_clock::now() >= sleepFrom) {
            done.wait(false, std::memory_order_acquire);
            return;
        }
        std::this_thread::yield();
    }
}
