/*
 * Checks when the pack writes a freeze report: while one handler blocks the loop's thread past
 * FreezeTime with detection on, but not for a short block, with detection off or for a loop that
 * waits for input. HandleBlocking runs the given block inside TestForm's WM_RUN handler and lets a
 * timer end the loop. Each test sets settings_ before Install and blocks after it.
 */
#include "tests/platform/crashreport/CrashReportFixture.h"
#include "tests/platform/crashreport/TestForm.h"

#include "platform/win/MessageQueue.h"

#include <gmock/gmock.h>

using ::testing::AllOf;
using ::testing::HasSubstr;

namespace {

// Blocks the message loop's thread until `done` holds or a generous limit passed.
__attribute__((noinline)) void BlockInHandler(const std::function<bool()>& done,
                                              std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

class FreezeReportTest : public CrashReportTest {
protected:
    void SetUp() override {
        CrashReportTest::SetUp();
        settings_.FreezeTime = std::chrono::milliseconds(200);
    }
    // The loop over one message whose handler blocks as told, then waiting for input until
    // the form's timer ends it after `idle`.
    void HandleBlocking(std::function<void()> block, std::chrono::milliseconds idle) {
        Application().CreateForm(TestForm);
        TestForm->Run = std::move(block);
        win::PostMessage(TestForm->Handle(), TTestForm::WM_RUN);
        // The timer starts before the loop, so time spent in the blocking handler counts towards
        // idle. The form's WM_TIMER handler then ends the loop.
        win::SetTimer(TestForm->Handle(), 1, static_cast<win::UINT>(idle.count()));
        Application().Run();
    }
};

TEST_F(FreezeReportTest, AHandlerThatBlocksPastTheFreezeTimeLeavesAFreezeReport) {
    settings_.DetectFreezes = true;
    Install();
    HandleBlocking(
        [this] {
            // Looks for the report from inside the blocked handler, so it must be written while
            // the loop is still stuck; the 20 seconds just bound a failing run.
            BlockInHandler([this] { return !Reports("freeze").empty(); }, std::chrono::seconds(20));
        },
        std::chrono::milliseconds(1));
    const auto reports = Reports("freeze");
    ASSERT_EQ(reports.size(), 1u) << "one report for one stuck message";
    EXPECT_THAT(Read(reports[0]),
                AllOf(HasSubstr("Rudder calculator freeze report\n"),
                      HasSubstr("\nFreeze: the message loop has been at work for "),
                      HasSubstr("\nStack of the main thread:\n"), HasSubstr("BlockInHandler")));
    EXPECT_TRUE(Host().MessageBoxes().empty()) << "a freeze changes nothing for the user";
}

TEST_F(FreezeReportTest, WithoutDetectionOrWithinTheTimeThereIsNoFreezeReport) {
    struct Case {
        const char* what;
        bool detect;
        std::chrono::milliseconds blocked;
    };
    const Case cases[] = {
        {"detection off, blocked past the time", false, std::chrono::milliseconds(1000)},
        {"detection on, blocked within the time", true, std::chrono::milliseconds(50)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings_.DetectFreezes = c.detect;
        Install();
        // Then the loop waits for input past the time: a quiet loop is not a frozen one.
        HandleBlocking([&] { BlockInHandler([] { return false; }, c.blocked); },
                       5 * settings_.FreezeTime);
        // With the 50 ms block, the timer at 5 * 200 = 1000 ms leaves the loop about 950 ms of
        // waiting, well past the freeze time, and still no report may come.
        EXPECT_TRUE(Reports("freeze").empty());
        Application().FreeForms();
        crashreport::TCrashReporter::Instance().Uninstall();
    }
}

} // namespace
