/*
 * Checks that SpinWait returns once its flag is set, whether another thread sets it during the
 * spin or after the spin time has run out, or it was set before the call.
 */
#include "platform/rtl/SpinWait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Sets `done` after `delay` on a thread of its own, as the waited-for work does.
std::jthread SetAfter(std::atomic<bool>& done, std::chrono::milliseconds delay) {
    return std::jthread([&done, delay] {
        std::this_thread::sleep_for(delay);
        SetAndWake(done);
    });
}

} // namespace

TEST(SpinWaitTest, ReturnsOnceSetWhileSpinningAndAfterItWentToSleep) {
    using std::chrono::milliseconds;
    // The flag comes after about 20 ms, well inside a spin of 500 ms and long after one of 1 ms.
    for (const milliseconds spin : {milliseconds(500), milliseconds(1)}) {
        SCOPED_TRACE(spin.count());
        std::atomic<bool> done = false;
        // Declared after done, so the thread is joined before the flag it refers to goes away.
        const std::jthread setter = SetAfter(done, milliseconds(20));
        SpinWait(done, spin);
        EXPECT_TRUE(done.load());
    }
}

TEST(SpinWaitTest, ReturnsAtOnceWhenAlreadySet) {
    const std::atomic<bool> done = true;
    SpinWait(done, std::chrono::milliseconds(0));
    EXPECT_TRUE(done.load());
}
