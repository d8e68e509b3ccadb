/*
 * Keeps the report's lines about the program in two forms: strings under a mutex for ordinary
 * threads, and two fixed buffers for a signal handler, which must not lock or allocate. A setter
 * changes its strings and then calls Changed(), which rebuilds the text in the idle buffer and
 * switches the index.
 */
#include "platform/crashreport/TReportContext.h"

#include "platform/crashreport/ReportText.h"

#include <algorithm>
#include <cstring>
#include <unistd.h>

namespace crashreport {

TReportContext::TReportContext() : system_(OperatingSystem()) {
    Changed();
}

void TReportContext::SetProgram(const std::string& path, const std::string& title) {
    {
        const std::lock_guard lock(mutex_);
        program_ = path;
        title_ = title;
    }
    // Called after the block above has released the mutex, because Lines() locks it again and it
    // is not recursive.
    Changed();
}

void TReportContext::SetDisplay(const std::string& version) {
    {
        const std::lock_guard lock(mutex_);
        display_ = version;
    }
    Changed();
}

void TReportContext::SetWindow(const std::string& title) {
    {
        const std::lock_guard lock(mutex_);
        if (window_ == title)
            return;
        window_ = title;
    }
    Changed();
}

std::string TReportContext::Lines() const {
    const std::lock_guard lock(mutex_);
    return "Program: " + program_ + " (" + title_ + ")\n" + "Process: " + std::to_string(getpid()) +
           '\n' + "Window: " + window_ + '\n' + "OS: " + system_ + '\n' +
           "Display: " + (display_.empty() ? "none" : display_) + '\n';
}

const char* TReportContext::SignalSafeLines(std::size_t& length) const {
    const int current = current_.load(std::memory_order_acquire);
    length = lengths_[current];
    return copies_[current];
}

// Fills the buffer that current_ does not name, then publishes it. Setters must not run at the
// same time, as both would pick the same buffer. Text beyond 2048 bytes is cut and a final zero is
// not guaranteed, so readers need the length.
void TReportContext::Changed() {
    const std::string lines = Lines();
    const int next = 1 - current_.load(std::memory_order_relaxed);
    lengths_[next] = std::min(lines.size(), Capacity);
    std::memcpy(copies_[next], lines.data(), lengths_[next]);
    current_.store(next, std::memory_order_release);
}

} // namespace crashreport
