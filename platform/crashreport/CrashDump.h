#pragma once

#include <csignal>
#include <cstddef>
#include <optional>
#include <string>

// The dump that a fatal signal leaves: raw frames and the modules that hold them, written by
// the signal handler, and turned into a report with symbol names at the next start.
namespace crashreport {

// Writes the dump of the signal to `fd`. Signal safe; `context` are the report context lines.
void WriteCrashDump(int fd, int signal, const siginfo_t& info, const void* ucontext,
                    const char* context, std::size_t contextLength);
// The report for a dump's text; nothing when the text is no dump.
std::optional<std::string> CrashDumpReport(const std::string& dump);
// The signal a dump tells of ("SIGSEGV"), for telling the user.
std::string CrashDumpSignal(const std::string& dump);

} // namespace crashreport
