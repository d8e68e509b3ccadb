#pragma once

#include "platform/crashreport/StackCapture.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <functional>
#include <mutex>
#include <pthread.h>
#include <thread>

namespace crashreport {

// A thread that watches the message loop of the thread that created it. When the loop has been
// at work for the freeze time without once coming back to wait for input, it takes that
// thread's stack (a signal of its own makes the thread capture it) and hands it on, once for
// each such stretch of work.
class TFreezeWatchdog {
public:
    using TReport = std::function<void(const TRawStack& stack, std::chrono::milliseconds stuck)>;

    TFreezeWatchdog(std::chrono::milliseconds freezeTime, TReport report);
    ~TFreezeWatchdog();
    TFreezeWatchdog(const TFreezeWatchdog&) = delete;
    TFreezeWatchdog& operator=(const TFreezeWatchdog&) = delete;

    // The loop begins (true) or ends (false) waiting for input; called on the watched thread.
    void Waiting(bool waiting);

private:
    void Watch();
    TRawStack WatchedStack();

    const std::chrono::milliseconds freezeTime_;
    const TReport report_;
    const pthread_t watched_;
    struct sigaction previousAction_ {};
    std::atomic<bool> waiting_{false};
    std::atomic<std::uint64_t> stretch_{1}; // counts the stretches of work
    std::atomic<std::int64_t> busySince_{0};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};

} // namespace crashreport
