#pragma once

#include <atomic>
#include <mutex>
#include <string>

namespace crashreport {

// What every report says about the program: its file and title, the process, the main
// window's title, the operating system and the display's version. Changed on the main thread;
// read by the watchdog, and by a signal handler from a copy that is never half written.
class TReportContext {
public:
    TReportContext();

    void SetProgram(const std::string& path, const std::string& title);
    void SetDisplay(const std::string& version);
    void SetWindow(const std::string& title);

    // "Program: ...\nProcess: ...\nWindow: ...\nOS: ...\nDisplay: ...\n".
    std::string Lines() const;
    // The same lines for a signal handler.
    const char* SignalSafeLines(std::size_t& length) const;

private:
    void Changed();

    mutable std::mutex mutex_;
    std::string program_;
    std::string title_;
    std::string window_;
    std::string system_;
    std::string display_;

    static constexpr std::size_t Capacity = 2048;
    char copies_[2][Capacity] = {};
    std::size_t lengths_[2] = {};
    std::atomic<int> current_{0};
};

} // namespace crashreport
