/*
 * Counts minor page faults to see whether a heap warm-up pays off: the first write to a fresh page
 * takes a fault, so a block that reuses warmed pages takes hardly any. One test warms the heap and
 * then allocates from it, the other passes a flag that is already set and expects next to no
 * faults.
 */
#include "platform/rtl/HeapWarmUp.h"
#include "tests/SanitizerBuild.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <sys/resource.h>

namespace {

long PageFaultsSoFar() {
    // RUSAGE_THREAD leaves the faults of other threads out of the count.
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

// The page faults that allocating a block of `bytes` and writing all of it take.
long FaultsOfANewBlock(std::size_t bytes) {
    const long before = PageFaultsSoFar();
    const std::unique_ptr<char, decltype(&std::free)> block(static_cast<char*>(std::malloc(bytes)),
                                                            &std::free);
    std::memset(block.get(), 1, bytes);
    asm volatile("" : : "r"(block.get()) : "memory"); // the writes happen
    return PageFaultsSoFar() - before;
}

TEST(HeapWarmUpTest, TheBlocksAllocatedAfterAWarmUpTakeItsPages) {
    if (kSanitizerBuild)
        GTEST_SKIP() << "the sanitizer's allocator is not the C library's";
    constexpr std::size_t kBytes = 2 << 20;
    // Nothing sets this flag, so WarmHeapUntil has to come back on its own once it has dealt with
    // kBytes.
    const std::atomic<bool> waiting = false;
    WarmHeapUntil(waiting, kBytes);
    EXPECT_LT(FaultsOfANewBlock(kBytes / 2), 8); // a fresh block of 256 pages faults 256 times
}

TEST(HeapWarmUpTest, AWaitThatIsOverTouchesNothing) {
    if (kSanitizerBuild)
        GTEST_SKIP() << "the sanitizer's allocator is not the C library's";
    const std::atomic<bool> over = true;
    const long before = PageFaultsSoFar();
    WarmHeapUntil(over, 64 << 20); // 16,384 pages
    EXPECT_LT(PageFaultsSoFar() - before, 16);
}

} // namespace
