#pragma once

#include "platform/crashreport/TCrashReportSettings.h"

#include <exception>
#include <memory>
#include <mutex>
#include <string>

namespace crashreport {

class TFatalSignals;
class TFreezeWatchdog;
class TReportContext;
class TReportFolder;
struct TRawStack;

// The crash-reporting pack. Installed once at start-up, it takes over the application's
// exception handler, captures where the run-time library's exceptions are raised, catches
// fatal signals and, when asked to, watches the message loop for freezes. Reports are kept in
// the report folder, the newest few, and never sent anywhere. Nothing but the program's main
// block calls it.
class TCrashReporter {
public:
    static TCrashReporter& Instance();
    ~TCrashReporter();

    // Installs the pack with `settings`; `display` names the display and its version for the
    // reports. Crash dumps left by earlier runs become reports now, and the user is told once.
    void Install(const TCrashReportSettings& settings, const std::string& display);
    // Takes everything back (the end of the run, and between tests).
    void Uninstall();
    bool Installed() const { return installed_; }

    // What the application's handler does with an exception that reached it: a report, and
    // the error dialog with the message and where the report is.
    void ReportException(const std::exception& error);

private:
    TCrashReporter();
    // Writes a report of `kind`; returns its path, or empty with the reason in `error`.
    std::string WriteReport(const std::string& kind, const std::string& text, std::string& error);
    void ReportFreeze(const TRawStack& stack, long long stuckMs);
    void ReportEarlierCrashes();
    // The message loop begins or ends waiting for input.
    void LoopWaits(bool waiting);
    void Tell(const std::string& text) const;

    TCrashReportSettings settings_;
    bool installed_ = false;
    std::unique_ptr<TReportContext> context_;
    std::unique_ptr<TReportFolder> folder_;
    std::unique_ptr<TFatalSignals> signals_;
    std::unique_ptr<TFreezeWatchdog> watchdog_;
    std::string mainThread_;
    const void* windowSeen_ = nullptr;
    std::mutex writing_;
    unsigned sequence_ = 0;
};

} // namespace crashreport
