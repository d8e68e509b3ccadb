/*
 * Runs a second thread that wakes at short intervals and checks how long the watched thread has
 * been away from waiting for input. Waiting() publishes the state through atomics; Watch() reads
 * it and, past the limit, has WatchedStack() send a signal whose handler stores the frames in
 * file-level variables. Those are shared by the process, so one watchdog at a time can use them.
 */
#include "platform/crashreport/TFreezeWatchdog.h"

#include <algorithm>
#include <csignal>

namespace crashreport {

namespace {
using Clock = std::chrono::steady_clock;

constexpr int MaxFrames = 64;
void* watchedFrames[MaxFrames];
// -1 means no answer yet; the release store of the count makes the frames written before it
// visible to the watchdog.
std::atomic<int> watchedFrameCount{-1};

int CaptureSignal() {
    return SIGRTMIN + 1;
}

void OnCaptureSignal(int, siginfo_t*, void* ucontext) {
    watchedFrameCount.store(CaptureInterruptedFrames(ucontext, watchedFrames, MaxFrames),
                            std::memory_order_release);
}

std::int64_t Ticks() {
    return Clock::now().time_since_epoch().count();
}
} // namespace

TFreezeWatchdog::TFreezeWatchdog(std::chrono::milliseconds freezeTime, TReport report)
    : freezeTime_(freezeTime), report_(std::move(report)), watched_(pthread_self()) {
    PrepareStackCapture();
    struct sigaction action {};
    action.sa_sigaction = OnCaptureSignal;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(CaptureSignal(), &action, &previousAction_);
    // Set before the thread starts, which could otherwise measure from the clock's zero and see a
    // freeze at once.
    busySince_ = Ticks();
    thread_ = std::thread([this] { Watch(); });
}

TFreezeWatchdog::~TFreezeWatchdog() {
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    // The thread must be gone before the old action returns, or a late capture signal could meet
    // the default action, which ends the process.
    thread_.join();
    sigaction(CaptureSignal(), &previousAction_, nullptr);
}

void TFreezeWatchdog::Waiting(bool waiting) {
    // Only the change from waiting to working opens a new stretch; repeated calls with false leave
    // the time running.
    if (!waiting && waiting_.load(std::memory_order_relaxed)) {
        busySince_.store(Ticks(), std::memory_order_relaxed);
        stretch_.fetch_add(1, std::memory_order_release);
    }
    waiting_.store(waiting, std::memory_order_release);
}

void TFreezeWatchdog::Watch() {
    // A freeze time of 8000 ms is checked every 1000 ms, one of 40 ms every 10 ms rather than 5.
    const auto period = std::max(freezeTime_ / 8, std::chrono::milliseconds(10));
    std::uint64_t reported = 0;
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, period, [this] { return stop_; })) {
        const std::uint64_t stretch = stretch_.load(std::memory_order_acquire);
        const auto stuck = Clock::duration(Ticks() - busySince_.load(std::memory_order_relaxed));
        if (waiting_.load(std::memory_order_acquire) || stuck < freezeTime_ || stretch == reported)
            continue;
        reported = stretch;
        // Unlocked so that the destructor can set stop_ while the callback runs. The callback gets
        // an empty stack when the thread did not answer.
        lock.unlock();
        report_(WatchedStack(), std::chrono::duration_cast<std::chrono::milliseconds>(stuck));
        lock.lock();
    }
}

TRawStack TFreezeWatchdog::WatchedStack() {
    watchedFrameCount.store(-1, std::memory_order_relaxed);
    if (pthread_kill(watched_, CaptureSignal()) != 0)
        return {};
    // The watched thread answers as soon as it runs; a thread stopped outright never does.
    const auto deadline = Clock::now() + std::chrono::seconds(2);
    while (watchedFrameCount.load(std::memory_order_acquire) < 0) {
        if (Clock::now() > deadline)
            return {};
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return ToRawStack(watchedFrames, watchedFrameCount.load(), true);
}

} // namespace crashreport
