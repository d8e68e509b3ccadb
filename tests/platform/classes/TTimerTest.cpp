#include "platform/classes/TTimer.h"
#include "platform/classes/TApplication.h"
#include "platform/win/MessageQueue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace std::chrono_literals;

// One step of a timer's life: a change of its settings, then time passing in the message loop.
struct Step {
    enum Change { none, disable, enable, interval } change;
    int value; // the new interval
    std::chrono::milliseconds elapsed;
    int ticksAfter;
};

// Timers fall due by the real clock, moved on by ElapseTimers: each step leaves a margin for the
// real time a slow (sanitizer) build spends between the steps.
TEST(TTimer, TicksThroughTheMessageLoopAtItsIntervalWhileEnabled) {
    const struct {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"the default interval is a second",
         {{Step::none, 0, 950ms, 0}, {Step::none, 0, 50ms, 1}, {Step::none, 0, 1000ms, 2}}},
        {"ticks that fell due together come as one",
         {{Step::interval, 500, 1600ms, 1}, {Step::none, 0, 500ms, 2}}},
        {"disabled it does not tick; enabled again it starts a full interval",
         {{Step::interval, 500, 400ms, 0},
          {Step::disable, 0, 1000ms, 0},
          {Step::enable, 0, 450ms, 0},
          {Step::none, 0, 50ms, 1}}},
        {"a new interval starts afresh",
         {{Step::interval, 500, 400ms, 0},
          {Step::interval, 300, 250ms, 0},
          {Step::none, 0, 50ms, 1}}},
        {"an interval of 0 or below stops it",
         {{Step::interval, 0, 2000ms, 0},
          {Step::interval, -5, 2000ms, 0},
          {Step::interval, 100, 100ms, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TTimer timer(nullptr);
        int ticks = 0;
        timer.OnTimer = [&](TObject* sender) {
            EXPECT_EQ(sender, &timer);
            ++ticks;
        };
        for (const Step& step : c.steps) {
            if (step.change == Step::disable || step.change == Step::enable)
                timer.SetEnabled(step.change == Step::enable);
            if (step.change == Step::interval)
                timer.SetInterval(step.value);
            win::ElapseTimers(step.elapsed);
            Application().ProcessMessages();
            EXPECT_EQ(ticks, step.ticksAfter);
        }
    }
}

TEST(TTimer, AFreedTimerNoLongerTicks) {
    auto owner = std::make_unique<TComponent>(nullptr);
    auto* timer = new TTimer(owner.get());
    int ticks = 0;
    timer->OnTimer = [&](TObject*) { ++ticks; };
    owner.reset(); // frees the timer with its owner
    win::ElapseTimers(5000ms);
    Application().ProcessMessages();
    EXPECT_EQ(ticks, 0);
}

} // namespace
