#include "tests/SanitizerBuild.h"
#include "tests/platform/crashreport/CrashReportFixture.h"

#include <gmock/gmock.h>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

using ::testing::AllOf;
using ::testing::HasSubstr;

extern char** environ;

namespace {

class FatalSignalTest : public CrashReportTest {
protected:
    // Runs the child program to its end; returns its wait status.
    int RunChild(const char* how) const {
        const char* argv[] = {CRASH_CHILD, settings_.ReportFolder.c_str(), how, nullptr};
        pid_t child = 0;
        if (posix_spawn(&child, CRASH_CHILD, nullptr, nullptr, const_cast<char**>(argv), environ) !=
            0)
            return -1;
        int status = 0;
        waitpid(child, &status, 0);
        return status;
    }
};

// A child that dies of a signal ends with that signal and leaves a dump; the next start of the
// pack turns the dump into a report with symbol names, and tells the user once.
TEST_F(FatalSignalTest, ACrashLeavesADumpThatTheNextStartTurnsIntoAReport) {
    struct Case {
        const char* how;
        int signal;
        const char* name;
        const char* function;
        // The undefined-behaviour sanitizer stops the program at the null store itself, before
        // it faults, so under the sanitizers only the abort reaches the pack's handler.
        bool underSanitizers;
    };
    const Case cases[] = {
        {"null", SIGSEGV, "SIGSEGV", "DereferenceNull", false},
        {"abort", SIGABRT, "SIGABRT", "AbortOnPurpose", true},
    };
    for (const Case& c : cases) {
        if (kSanitizerBuild && !c.underSanitizers)
            continue;
        SCOPED_TRACE(c.how);
        std::filesystem::remove_all(settings_.ReportFolder);
        Host().ClearMessageBoxes();

        const int status = RunChild(c.how);
        ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
        EXPECT_EQ(WTERMSIG(status), c.signal);
        ASSERT_EQ(Files(".dump").size(), 1u);
        EXPECT_TRUE(Reports("crash").empty());

        Install();
        EXPECT_TRUE(Files(".dump").empty());
        const auto reports = Reports("crash");
        ASSERT_EQ(reports.size(), 1u);
        const std::string report = Read(reports[0]);
        EXPECT_THAT(report,
                    AllOf(HasSubstr("Rudder calculator crash report\n"),
                          HasSubstr(std::string("\nSignal: ") + c.name + " ("),
                          HasSubstr(c.function), HasSubstr("CrashChild.cpp:"), HasSubstr(" main"),
                          HasSubstr("\nOS: Linux "), HasSubstr("\nProgram: " CRASH_CHILD)));
        ASSERT_EQ(Host().MessageBoxes().size(), 1u);
        EXPECT_THAT(Host().MessageBoxes()[0].text, AllOf(HasSubstr("ended unexpectedly"),
                                                         HasSubstr(reports[0]), HasSubstr(c.name)));

        // Told once: the next start finds nothing new.
        crashreport::TCrashReporter::Instance().Uninstall();
        Install();
        EXPECT_EQ(Host().MessageBoxes().size(), 1u);
        EXPECT_EQ(Reports("crash").size(), 1u);
        crashreport::TCrashReporter::Instance().Uninstall();
    }
}

TEST_F(FatalSignalTest, ADumpThatIsNoDumpIsDroppedWithoutAWord) {
    std::filesystem::create_directories(settings_.ReportFolder);
    std::ofstream(std::filesystem::path(settings_.ReportFolder) / "dump-x.dump") << "garbage\n";
    Install();
    EXPECT_TRUE(Files(".dump").empty());
    EXPECT_TRUE(Reports("crash").empty());
    EXPECT_TRUE(Host().MessageBoxes().empty());
}

} // namespace
