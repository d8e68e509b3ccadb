/*
 * Turns a fatal signal into a dump file in the report folder. The constructor first puts all that
 * the handler needs into file-level variables and an alternate stack, and only then installs the
 * handler, which writes the dump, renames it and raises the signal again. That state is shared by
 * the whole process, so one object at a time can own it, and the folder descriptor and the context
 * must outlive it.
 */
#include "platform/crashreport/TFatalSignals.h"

#include "platform/crashreport/CrashDump.h"
#include "platform/crashreport/StackCapture.h"
#include "platform/crashreport/TReportContext.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace crashreport {

namespace {
constexpr int Signals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr int SignalCount = sizeof(Signals) / sizeof(Signals[0]);
constexpr std::size_t AlternateStackSize = 256 * 1024;

// What the handler needs, set up before it is installed.
int dumpFolder = -1;
char dumpName[256];
// Holds ".tmp-" and the longest dump name: 5 + 255 characters and the final zero make 261.
char temporaryName[264];
const TReportContext* reportContext = nullptr;
struct sigaction previousActions[SignalCount];
stack_t previousStack;
alignas(16) char alternateStack[AlternateStackSize];

void OnFatalSignal(int signal, siginfo_t* info, void* ucontext) {
    static std::atomic<bool> handling{false};
    // A fault inside the handler itself comes here again: then only end the process.
    if (!handling.exchange(true) && dumpFolder >= 0 && reportContext) {
        const int fd = openat(dumpFolder, temporaryName,
                              O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            std::size_t length = 0;
            const char* context = reportContext->SignalSafeLines(length);
            WriteCrashDump(fd, signal, *info, ucontext, context, length);
            close(fd);
            renameat(dumpFolder, temporaryName, dumpFolder, dumpName);
        }
    }
    // End as the signal would have: with its default action, once this handler returns.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    // The signal is blocked while its handler runs, so this one stays pending and ends the process
    // on return.
    raise(signal);
}
} // namespace

TFatalSignals::TFatalSignals(int folder, const char* name, const TReportContext& context) {
    PrepareStackCapture();
    dumpFolder = folder;
    // Copies at most 255 characters; the array starts zeroed, so its last byte still ends the
    // string.
    std::strncpy(dumpName, name, sizeof(dumpName) - 1);
    std::strcpy(temporaryName, ".tmp-");
    std::strncat(temporaryName, dumpName, sizeof(temporaryName) - std::strlen(temporaryName) - 1);
    reportContext = &context;

    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = AlternateStackSize;
    sigaltstack(&stack, &previousStack);

    struct sigaction action {};
    action.sa_sigaction = OnFatalSignal;
    // SA_ONSTACK moves the handler to the alternate stack; after a stack overflow the normal one
    // has no room for it.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < SignalCount; ++i)
        sigaction(Signals[i], &action, &previousActions[i]);
}

TFatalSignals::~TFatalSignals() {
    // The handlers go first, so that none of ours starts once the stack and the context are
    // withdrawn.
    for (int i = 0; i < SignalCount; ++i)
        sigaction(Signals[i], &previousActions[i], nullptr);
    sigaltstack(&previousStack, nullptr);
    reportContext = nullptr;
    dumpFolder = -1;
}

} // namespace crashreport
