#pragma once

#include <ctime>
#include <string>

// Pieces of a report's text, locale-free.
namespace crashreport {

// "2026-12-19 05:30:01.123 UTC".
std::string ReportTime(const timespec& time);
// "20261219T053001.123Z": sorts in time order inside a file name.
std::string FileStamp(const timespec& time);
timespec Now();
// "Linux 6.1.0-18-amd64 #1 SMP ... x86_64".
std::string OperatingSystem();
// "12345 (Tamblorin)": the calling thread's id and name.
std::string CurrentThread();
// A C++ type's or function's name, demangled.
std::string TypeName(const char* mangled);

// A whole report: its kind ("exception", "crash", "freeze"), when it happened, the lines of
// the program's context, the thread, what happened, and the stack (symbolised lines).
std::string Report(const std::string& kind, const timespec& time, const std::string& context,
                   const std::string& thread, const std::string& details,
                   const std::string& stackTitle, const std::string& stack);

} // namespace crashreport
