#pragma once

#include "platform/host/qt/QtFontLoading.h"
#include "platform/host/qt/QtHost.h"

#include <functional>
#include <memory>
#include <string>

class QApplication;
class QSocketNotifier;

namespace host {

// The program's display: the Qt application object and the Qt host, installed as the window
// system's host for the object's life. The display is the one the environment names (DISPLAY,
// WAYLAND_DISPLAY, or a Qt platform in QT_QPA_PLATFORM); without one nothing is installed and
// Error() says why. One pixel of the window system is one pixel of the screen (Qt's high-DPI
// scaling stays off unless the environment asks for it). SIGTERM, SIGINT and SIGHUP end the
// session (QtHost::EndSession) once; a second one ends the process at once. When the display
// goes away, the program says so on standard error, runs its SetOnLost action and ends with
// status 1.
// The program reads no command line: Qt is given the program's path alone, so no argument can
// change a window's title, style or display; Qt's environment variables still apply.
class QtDisplay {
public:
    explicit QtDisplay(const char* programPath);
    ~QtDisplay();
    QtDisplay(const QtDisplay&) = delete;
    QtDisplay& operator=(const QtDisplay&) = delete;

    // The name under which the desktop (window manager, task bar) shows the program: Qt's
    // application name, which becomes the windows' class, and its desktop file name. Call it
    // before the first window exists. The windows' own titles stay their captions.
    static void SetProgramName(const std::string& name);

    // "Qt 6.4.2": the version of the Qt library the program runs with.
    static std::string Version();

    // What the program does when its display goes away, just before it ends: free its windows
    // while the display host still exists. Set it once the windows may exist.
    void SetOnLost(std::function<void()> action);

    bool IsOpen() const { return host_ != nullptr; }
    const std::string& Error() const { return error_; }
    QtHost& Host() { return *host_; }

private:
    void CatchSignals();
    void ReleaseSignals();

    // Qt keeps referring to its argument count and vector while the application object lives.
    std::string programPath_;
    int argc_ = 1;
    char* argv_[2] = {nullptr, nullptr};
    std::unique_ptr<QtFontLoading> fonts_;
    std::unique_ptr<QApplication> application_;
    std::unique_ptr<QtHost> host_;
    std::unique_ptr<QSocketNotifier> signals_;
    win::Host* previous_ = nullptr;
    std::string error_;
};

} // namespace host
