// A program that installs the crash-reporting pack and then ends by a fatal signal, so tests
// can look at what the pack leaves behind. Arguments: the report folder, and "null" or "abort".

#include "platform/crashreport/TCrashReporter.h"

#include <cstdlib>
#include <cstring>

namespace {
__attribute__((noinline)) void DereferenceNull() {
    // A pointer the compiler cannot see through, so the store stays in.
    volatile int* volatile nowhere = nullptr;
    *nowhere = 1;
}

__attribute__((noinline)) void AbortOnPurpose() {
    std::abort();
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    crashreport::TCrashReportSettings settings;
    settings.ReportFolder = argv[1];
    settings.ShowDialog = false;
    crashreport::TCrashReporter::Instance().Install(settings, "none");
    if (std::strcmp(argv[2], "null") == 0)
        DereferenceNull();
    else if (std::strcmp(argv[2], "abort") == 0)
        AbortOnPurpose();
    return 3;
}
