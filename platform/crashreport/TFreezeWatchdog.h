#pragma once

#include "platform/crashreport/StackCapture.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <pthread.h>
#include <thread>

namespace crashreport {

// A thread that watches the message loop of the thread that created it. When the loop has
// spent the freeze time on one message, it takes that thread's stack (a signal of its own
// makes the thread capture it) and hands it on, once per stuck message.
class TFreezeWatchdog {
public:
    using TReport = std::function<void(const TRawStack& stack, std::chrono::milliseconds stuck)>;

    TFreezeWatchdog(std::chrono::milliseconds freezeTime, TReport report);
    ~TFreezeWatchdog();
    TFreezeWatchdog(const TFreezeWatchdog&) = delete;
    TFreezeWatchdog& operator=(const TFreezeWatchdog&) = delete;

    // The loop begins (true) or ends (false) handling a message; called on the watched thread.
    void Dispatching(bool begins);

private:
    void Watch();
    TRawStack WatchedStack();

    const std::chrono::milliseconds freezeTime_;
    const TReport report_;
    const pthread_t watched_;
    std::atomic<int> depth_{0};
    std::atomic<std::uint64_t> sequence_{0};
    std::atomic<std::int64_t> lastProgress_{0};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};

} // namespace crashreport
