#pragma once

namespace crashreport {

class TReportContext;

// Catches SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT: the handler (on an alternate stack, so
// a stack overflow is caught too) writes a crash dump into the report folder, then lets the
// process end by the same signal, so its exit status still tells which.
class TFatalSignals {
public:
    // `folder` is the open report folder (kept open for the run; -1: no dump is written),
    // `dumpName` the dump's file name, `context` what the report says about the program.
    TFatalSignals(int folder, const char* dumpName, const TReportContext& context);
    // Puts back the handlers and the alternate stack that were there before.
    ~TFatalSignals();
    TFatalSignals(const TFatalSignals&) = delete;
    TFatalSignals& operator=(const TFatalSignals&) = delete;
};

} // namespace crashreport
