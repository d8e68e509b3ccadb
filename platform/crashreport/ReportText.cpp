/*
 * Supplies the pieces of text that exception, crash and freeze reports have in common, and joins
 * them in a fixed order. Both time formats go through one helper, which works in UTC, so neither
 * depends on the local time zone.
 */
#include "platform/crashreport/ReportText.h"

#include <cxxabi.h>
#include <sys/prctl.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace crashreport {

namespace {
std::string Formatted(const timespec& time, const char* pattern, const char* tail) {
    std::tm parts{};
    gmtime_r(&time.tv_sec, &parts);
    char stamp[64];
    std::strftime(stamp, sizeof(stamp), pattern, &parts);
    char text[96];
    // Milliseconds are cut, not rounded: 123999999 ns gives ".123", so the field cannot reach
    // 1000.
    std::snprintf(text, sizeof(text), "%s.%03ld%s", stamp, time.tv_nsec / 1000000, tail);
    return text;
}
} // namespace

std::string ReportTime(const timespec& time) {
    return Formatted(time, "%Y-%m-%d %H:%M:%S", " UTC");
}

std::string FileStamp(const timespec& time) {
    return Formatted(time, "%Y%m%dT%H%M%S", "Z");
}

timespec Now() {
    timespec time{};
    clock_gettime(CLOCK_REALTIME, &time);
    return time;
}

std::string OperatingSystem() {
    utsname name{};
    if (uname(&name) != 0)
        return "unknown";
    return std::string(name.sysname) + ' ' + name.release + ' ' + name.version + ' ' + name.machine;
}

std::string CurrentThread() {
    char name[17] = {};
    prctl(PR_GET_NAME, name);
    return std::to_string(gettid()) + " (" + name + ')';
}

std::string TypeName(const char* mangled) {
    int status = 0;
    // The demangler returns memory from malloc, hence std::free as the deleter. A name it cannot
    // decode is returned as it came.
    std::unique_ptr<char, decltype(&std::free)> plain(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return status == 0 && plain ? std::string(plain.get()) : std::string(mangled);
}

// The context, details and stack go in as they are, so each must end its own last line; only the
// thread gets its newline here.
std::string Report(const std::string& kind, const timespec& time, const std::string& context,
                   const std::string& thread, const std::string& details,
                   const std::string& stackTitle, const std::string& stack) {
    return "Rudder calculator " + kind + " report\n" + "Time: " + ReportTime(time) + '\n' +
           context + "Thread: " + thread + '\n' + details + stackTitle + ":\n" +
           (stack.empty() ? std::string("  (not captured)\n") : stack);
}

} // namespace crashreport
