#include "platform/rtl/SideThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <sched.h>

namespace {

cpu_set_t Allowed() {
    cpu_set_t set;
    CPU_ZERO(&set);
    sched_getaffinity(0, sizeof set, &set);
    return set;
}

// Runs a side thread from a creator that may use only `creator`: where the creator ran when it
// started the thread, where the work ran first, and the processors the work may use by then.
struct SideRun {
    int creatorProcessor = -1;
    int processor = -1;
    cpu_set_t allowed;
};

SideRun RunFrom(const cpu_set_t& creator) {
    const cpu_set_t before = Allowed();
    sched_setaffinity(0, sizeof creator, &creator);
    SideRun run;
    run.creatorProcessor = sched_getcpu();
    {
        const SideThread thread([&run] {
            run.processor = sched_getcpu();
            run.allowed = Allowed();
        });
    }
    sched_setaffinity(0, sizeof before, &before);
    return run;
}

} // namespace

TEST(SideThreadTest, TheWorkIsDoneWhenTheThreadGoes) {
    std::atomic<int> steps = 0;
    {
        const SideThread thread([&steps] {
            for (int i = 0; i < 1000; ++i)
                ++steps;
        });
    }
    EXPECT_EQ(steps, 1000);
}

TEST(SideThreadTest, StartsAwayFromItsCreatorThenMayRunWhereverTheCreatorMay) {
    const cpu_set_t all = Allowed();
    int first = -1;
    int second = -1;
    for (int cpu = 0; cpu < CPU_SETSIZE && second < 0; ++cpu) {
        if (CPU_ISSET(cpu, &all))
            (first < 0 ? first : second) = cpu;
    }
    if (second < 0)
        GTEST_SKIP() << "the tests may use one processor only";
    cpu_set_t two;
    CPU_ZERO(&two);
    CPU_SET(first, &two);
    CPU_SET(second, &two);
    // The creator runs on one of the two; the thread starts on the other, whichever it is.
    for (int round = 0; round < 5; ++round) {
        const SideRun run = RunFrom(two);
        EXPECT_TRUE(run.processor == first || run.processor == second);
        EXPECT_NE(run.processor, run.creatorProcessor);
        EXPECT_TRUE(CPU_EQUAL(&run.allowed, &two));
    }
}

TEST(SideThreadTest, WithOneProcessorItStartsThere) {
    const cpu_set_t all = Allowed();
    int only = 0;
    while (!CPU_ISSET(only, &all))
        ++only;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(only, &one);
    const SideRun run = RunFrom(one);
    EXPECT_EQ(run.processor, only);
    EXPECT_TRUE(CPU_EQUAL(&run.allowed, &one));
}
