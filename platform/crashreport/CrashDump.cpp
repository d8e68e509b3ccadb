/*
 * Carries a crash from the dying process to the next start as plain text. WriteCrashDump puts the
 * signal, time, thread, frames, modules and context into a fixed buffer and flushes it in pieces,
 * without allocating. Parse reads the same lines back into a TDump, from which CrashDumpReport
 * builds a report with symbol names. Writer and parser must agree on the first line and on the
 * word that opens each later one, so a change of format has to be made on both sides.
 */
#include "platform/crashreport/CrashDump.h"

#include "platform/crashreport/ReportText.h"
#include "platform/crashreport/SignalSafeText.h"
#include "platform/crashreport/StackCapture.h"
#include "platform/crashreport/TSymbolizer.h"

#include <charconv>
#include <cstring>
#include <sstream>
#include <sys/prctl.h>
#include <unistd.h>

namespace crashreport {

namespace {
constexpr const char* FirstLine = "rudder-calculator crash dump 1\n";
constexpr int MaxFrames = 64;

// write may take only part of the text, so the loop goes on from where it stopped. On an error or
// a zero result the remainder is dropped; the buffer is emptied either way.
void Flush(int fd, TSignalSafeText& text) {
    std::size_t written = 0;
    while (written < text.Length()) {
        const ssize_t n = write(fd, text.Data() + written, text.Length() - written);
        if (n <= 0)
            break;
        written += static_cast<std::size_t>(n);
    }
    text.Clear();
}

std::string SignalName(int signal) {
    // The abbreviation comes without its prefix, so 11 becomes "SIGSEGV" on Linux. A number
    // without one, such as 99, becomes "signal 99".
    const char* abbreviation = sigabbrev_np(signal);
    return abbreviation ? std::string("SIG") + abbreviation : "signal " + std::to_string(signal);
}

template <class T> bool ParseNumber(std::string_view text, T& value, int base = 10) {
    if (base == 16 && text.starts_with("0x"))
        text.remove_prefix(2);
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // The whole text must be used up: "12x" is refused, as is a number too large for T.
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

struct TDump {
    int Signal = 0;
    int Code = 0;
    std::string Address;
    timespec Time{};
    std::string Thread;
    TRawStack Stack;
    std::string Context;
};

// Splits "word rest" at the first blank.
std::pair<std::string_view, std::string_view> Split(std::string_view line) {
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos)
        return {line, {}};
    return {line.substr(0, blank), line.substr(blank + 1)};
}

std::optional<TDump> Parse(const std::string& text) {
    if (!text.starts_with(FirstLine))
        return std::nullopt;
    TDump dump;
    // The writer puts the interrupted instruction first, ahead of the return addresses.
    dump.Stack.FirstExact = true;
    std::istringstream lines(text.substr(std::strlen(FirstLine)));
    std::string line;
    bool signalSeen = false;
    while (std::getline(lines, line)) {
        // Everything after this line is taken verbatim, so a context line that begins with a word
        // such as "frame" is not parsed.
        if (line == "context") {
            std::ostringstream rest;
            rest << lines.rdbuf();
            dump.Context = rest.str();
            break;
        }
        // For "signal 11 1 0x10", first is "11" and more is "1 0x10". For a module, more is the
        // path, blanks included.
        const auto [word, rest] = Split(line);
        const auto [first, more] = Split(rest);
        if (word == "signal") {
            const auto [code, address] = Split(more);
            signalSeen = ParseNumber(first, dump.Signal) && ParseNumber(code, dump.Code);
            dump.Address = address;
        } else if (word == "time") {
            ParseNumber(first, dump.Time.tv_sec);
            ParseNumber(more, dump.Time.tv_nsec);
        } else if (word == "thread") {
            dump.Thread = rest;
        } else if (std::uintptr_t address = 0; word == "frame" && ParseNumber(rest, address, 16)) {
            dump.Stack.Frames.push_back(address);
        } else if (std::uintptr_t base = 0; word == "module" && ParseNumber(first, base, 16)) {
            dump.Stack.Modules.push_back({std::string(more), base});
        }
    }
    // A dump cut short still counts as long as its signal line could be read; the other lines are
    // optional.
    if (!signalSeen)
        return std::nullopt;
    return dump;
}
} // namespace

void WriteCrashDump(int fd, int signal, const siginfo_t& info, const void* ucontext,
                    const char* context, std::size_t contextLength) {
    void* frames[MaxFrames];
    const int count = CaptureInterruptedFrames(ucontext, frames, MaxFrames);
    TSignalSafeText text;
    text.Add(FirstLine);
    text.Add("signal ").AddDecimal(signal).Add(" ").AddDecimal(info.si_code).Add(" ");
    text.AddHex(reinterpret_cast<std::uintptr_t>(info.si_addr)).Add("\n");
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    text.Add("time ").AddDecimal(now.tv_sec).Add(" ").AddDecimal(now.tv_nsec).Add("\n");
    char threadName[17] = {};
    prctl(PR_GET_NAME, threadName);
    text.Add("thread ").AddDecimal(gettid()).Add(" (").Add(threadName).Add(")\n");
    Flush(fd, text);
    std::uintptr_t bases[MaxFrames];
    int moduleCount = 0;
    for (int i = 0; i < count; ++i) {
        text.Add("frame ").AddHex(reinterpret_cast<std::uintptr_t>(frames[i])).Add("\n");
        // Sent before the module search, so this frame is already written if the search faults.
        Flush(fd, text);
        const char* path = nullptr;
        std::uintptr_t base = 0;
        if (!FindModule(frames[i], path, base))
            continue;
        bool known = false;
        for (int m = 0; m < moduleCount && !known; ++m)
            known = bases[m] == base;
        if (known)
            continue;
        // Cannot overrun: a frame adds at most one base, and count is at most MaxFrames.
        bases[moduleCount++] = base;
        text.Add("module ").AddHex(base).Add(" ").Add(path).Add("\n");
        Flush(fd, text);
    }
    text.Add("context\n");
    Flush(fd, text);
    // The buffer was just emptied, so up to 4096 bytes of context fit; the rest is cut off.
    text.Add(context, contextLength);
    Flush(fd, text);
}

std::optional<std::string> CrashDumpReport(const std::string& text) {
    const std::optional<TDump> dump = Parse(text);
    if (!dump)
        return std::nullopt;
    // Only a fault the kernel reports (a positive code) has an address; a signal sent by a
    // process (abort, kill) has none.
    const std::string details =
        "Signal: " + SignalName(dump->Signal) + " (" + std::to_string(dump->Signal) + "), code " +
        std::to_string(dump->Code) + (dump->Code > 0 ? ", address " + dump->Address : "") + '\n';
    const TSymbolizer symbols(dump->Stack.Modules);
    return Report("crash", dump->Time, dump->Context, dump->Thread, details, "Stack",
                  symbols.Describe(dump->Stack));
}

std::string CrashDumpSignal(const std::string& text) {
    const std::optional<TDump> dump = Parse(text);
    return dump ? SignalName(dump->Signal) : std::string();
}

} // namespace crashreport
