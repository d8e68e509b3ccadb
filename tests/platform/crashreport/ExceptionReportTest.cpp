/*
 * Checks what the pack does with an exception that escapes a message handler: the report it
 * writes, the box it shows and whether the message loop goes on. ThrowInTheLoop drives the
 * application's loop over posted messages that make TestForm throw; afterwards the tests read the
 * report folder through the fixture and the boxes that the headless host recorded. The settings
 * reach the pack through Install, so a test changes settings_ before that call and throws after
 * it.
 */
#include "tests/platform/crashreport/CrashReportFixture.h"
#include "tests/platform/crashreport/TestForm.h"

#include "platform/win/MessageBox.h"
#include "platform/win/MessageQueue.h"

#include <gmock/gmock.h>

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

class ExceptionReportTest : public CrashReportTest {
protected:
    // Runs the loop over WM_THROW messages (`platform`: the run-time library's exception)
    // with `message`, then a WM_COUNT, then the end.
    void ThrowInTheLoop(const std::string& message, bool platform = true, int times = 1) {
        // The new form starts with its counters at 0 and outlives the loop, so the tests can read
        // them afterwards. A test that calls this more than once frees the forms in between.
        Application().CreateForm(TestForm);
        TestForm->Message = message;
        // Several throws get numbered messages, "failure 1" to "failure 5" for five, so their
        // reports can be told apart; a single one keeps its text unchanged.
        TestForm->Numbered = times > 1;
        for (int i = 0; i < times; ++i)
            win::PostMessage(TestForm->Handle(), TTestForm::WM_THROW, platform ? 0 : 1);
        // Queued behind the throwing messages, so it is counted just when the loop survived all of
        // them.
        win::PostMessage(TestForm->Handle(), TTestForm::WM_COUNT);
        // The last message ends the loop from inside; without it Run would go on waiting for
        // input.
        TestForm->Run = [] { Application().Terminate(); };
        win::PostMessage(TestForm->Handle(), TTestForm::WM_RUN);
        Application().Run();
    }
};

TEST_F(ExceptionReportTest, AnEscapingExceptionIsReportedShownAndTheLoopGoesOn) {
    Install();
    ThrowInTheLoop("'x' is not a valid number");

    EXPECT_EQ(TestForm->Counted, 1); // the loop went on
    const auto reports = Reports("exception");
    ASSERT_EQ(reports.size(), 1u);
    const std::string report = Read(reports[0]);
    EXPECT_THAT(report, StartsWith("Rudder calculator exception report\n"));
    // Values that depend on the machine or the moment are matched by their beginning alone, such
    // as the century of the time or the root of an absolute path.
    EXPECT_THAT(report, AllOf(HasSubstr("\nException: EConvertError\n"),
                              HasSubstr("\nMessage: 'x' is not a valid number\n"),
                              HasSubstr("\nWindow: Test window\n"), HasSubstr("\nTime: 20"),
                              HasSubstr("\nProgram: /"), HasSubstr("\nThread: "),
                              HasSubstr("\nOS: Linux "), HasSubstr("\nDisplay: Test display\n")));
    // The stack is where the exception was raised, not where the loop caught it.
    EXPECT_THAT(report, HasSubstr("\nStack where raised:\n"));
    EXPECT_THAT(report, HasSubstr("ThrowFromMessageHandler"));
    EXPECT_THAT(report, HasSubstr("TestForm.cpp:"));

    ASSERT_EQ(Host().MessageBoxes().size(), 1u);
    const auto& box = Host().MessageBoxes()[0];
    EXPECT_EQ(box.type, win::MB_OK | win::MB_ICONERROR);
    EXPECT_EQ(box.caption, "Error");
    EXPECT_EQ(box.text, "'x' is not a valid number\n\nA report of this error was written to\n" +
                            settings_.ReportFolder + '/' + reports[0]);
}

TEST_F(ExceptionReportTest, AnExceptionFromOutsideTheRunTimeLibraryHasTheStackWhereItWasCaught) {
    Install();
    ThrowInTheLoop("index 7", false);

    const auto reports = Reports("exception");
    ASSERT_EQ(reports.size(), 1u);
    const std::string report = Read(reports[0]);
    // The throwing frames are already unwound when the loop catches this exception, so the test
    // looks for a TApplication function in the stack instead of ThrowFromMessageHandler.
    EXPECT_THAT(report, AllOf(HasSubstr("\nException: std::out_of_range\n"),
                              HasSubstr("\nMessage: index 7\n"),
                              HasSubstr("\nStack where caught:\n"), HasSubstr("TApplication::")));
    EXPECT_EQ(TestForm->Counted, 1);
}

TEST_F(ExceptionReportTest, WithoutTheDialogTheReportIsStillWritten) {
    settings_.ShowDialog = false;
    Install();
    ThrowInTheLoop("Invalid floating point operation");
    EXPECT_EQ(Reports("exception").size(), 1u);
    EXPECT_TRUE(Host().MessageBoxes().empty());
}

TEST_F(ExceptionReportTest, OnlyTheNewestReportsAreKeptAndNoneIsLeftHalfWritten) {
    settings_.KeepReports = 3;
    Install();
    ThrowInTheLoop("failure", true, 5);

    const auto reports = Reports("exception");
    ASSERT_EQ(reports.size(), 3u);
    // Five throws with room for three leave failures 3, 4 and 5. Reports come sorted by name, so
    // finding the oldest first also requires names that sort in the order of writing.
    EXPECT_THAT(Read(reports[0]), HasSubstr("\nMessage: failure 3\n"));
    EXPECT_THAT(Read(reports[2]), HasSubstr("\nMessage: failure 5\n"));
    EXPECT_TRUE(Files("").size() == 3u) << "only the reports are in the folder";
    EXPECT_EQ(Host().MessageBoxes().size(), 5u);
}

// Where the folder cannot be had, the user still learns of the error, and nothing breaks.
TEST_F(ExceptionReportTest, AReportFolderThatCannotBeWrittenStillShowsTheDialog) {
    struct Case {
        const char* what;
        std::function<std::string(const std::filesystem::path&)> prepare;
    };
    const Case cases[] = {
        {"below a plain file",
         [](const std::filesystem::path& root) {
             // The temporary stream closes at the end of this statement, so the file is there
             // before the path is used; no folder can be made below it.
             std::ofstream(root / "plain") << "x";
             return (root / "plain" / "reports").string();
         }},
        {"a link to another folder",
         [](const std::filesystem::path& root) {
             std::filesystem::create_directory(root / "elsewhere");
             std::filesystem::create_directory_symlink(root / "elsewhere", root / "link");
             return (root / "link").string();
         }},
        {"a relative path", [](const std::filesystem::path&) { return std::string("reports"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Host().ClearMessageBoxes();
        settings_.ReportFolder = c.prepare(root_);
        Install();
        ThrowInTheLoop("Floating point division by zero");
        ASSERT_EQ(Host().MessageBoxes().size(), 1u);
        EXPECT_THAT(Host().MessageBoxes()[0].text,
                    StartsWith("Floating point division by zero\n\nNo report could be written: "));
        EXPECT_EQ(TestForm->Counted, 1);
        // The next round needs a new form with Counted at 0 and an Install that takes the new
        // folder.
        Application().FreeForms();
        crashreport::TCrashReporter::Instance().Uninstall();
    }
    EXPECT_TRUE(std::filesystem::is_empty(root_ / "elsewhere"))
        << "nothing written through the link";
}

TEST_F(ExceptionReportTest, UninstalledThePackLeavesTheApplicationsOwnHandler) {
    Install();
    crashreport::TCrashReporter::Instance().Uninstall();
    std::vector<std::string> handled;
    Application().OnException = [&](const std::exception& e) { handled.push_back(e.what()); };
    ThrowInTheLoop("plain");
    // The handler refers to the local vector, and the application object outlives this test, so
    // the handler must be cleared before the vector goes.
    Application().OnException = nullptr;
    EXPECT_EQ(handled, std::vector<std::string>{"plain"});
    EXPECT_TRUE(Files("").empty());
    EXPECT_TRUE(Host().MessageBoxes().empty());
}

} // namespace
