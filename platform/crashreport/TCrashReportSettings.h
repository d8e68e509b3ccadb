#pragma once

#include <chrono>
#include <string>

namespace crashreport {

// What the crash-reporting pack does. Built in: the program installs the pack with these
// defaults, and there is no file or variable to change them; tests set their own.
struct TCrashReportSettings {
    // Shows the error dialog for an exception that reached the application's handler, and
    // once for a crash of the last run.
    bool ShowDialog = true;
    // Empty: $XDG_STATE_HOME/rudder-calculator/reports (default ~/.local/state).
    std::string ReportFolder;
    // How many reports are kept; the oldest go first.
    int KeepReports = 20;
    // A watchdog writes a freeze report when the message loop spent this long on one message.
    bool DetectFreezes = false;
    std::chrono::milliseconds FreezeTime{10000};
};

} // namespace crashreport
