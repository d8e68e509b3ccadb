/*
 * Turns exceptions that reach the application's handler, freezes, and crashes of earlier runs into
 * report files. Install first reports the dumps it finds, then sets up signal handling and the
 * optional watchdog, and last hooks into raising, exception handling and the message loop.
 * Uninstall takes the hooks off before it frees what they use. The three kinds of report all end
 * in WriteReport, whose lock keeps numbering, writing and pruning together; a dialog follows for
 * exceptions and earlier crashes, but not for freezes.
 */
#include "platform/crashreport/TCrashReporter.h"

#include "platform/classes/Dialogs.h"
#include "platform/classes/TApplication.h"
#include "platform/crashreport/CrashDump.h"
#include "platform/crashreport/ReportText.h"
#include "platform/crashreport/StackCapture.h"
#include "platform/crashreport/TFatalSignals.h"
#include "platform/crashreport/TFreezeWatchdog.h"
#include "platform/crashreport/TReportContext.h"
#include "platform/crashreport/TReportFolder.h"
#include "platform/crashreport/TSymbolizer.h"
#include "platform/rtl/Exception.h"
#include "platform/win/LoopActivity.h"

#include <typeinfo>
#include <unistd.h>

namespace crashreport {

namespace {
constexpr const char* ReportPrefix = "report-";
constexpr const char* DumpPrefix = "dump-";
constexpr const char* DumpSuffix = ".dump";
constexpr std::size_t DumpLimit = 1 << 20;
constexpr int CaughtFrames = 48;

// Leaves out this hook and the run-time library's caller of it.
__attribute__((noinline)) void CaptureRaise(TRaiseFrames& frames) {
    // The frames left out are CaptureFrames itself, this hook and its caller, so recording starts
    // with the fourth.
    frames.Count = CaptureFrames(frames.Frames.data(), TRaiseFrames::Capacity, 2);
    asm volatile("" ::: "memory");
}

std::string ExecutablePath() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path));
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

// Fixed width, so names of the same millisecond still sort in order.
std::string Padded(unsigned number) {
    std::string digits = std::to_string(number);
    // 7 becomes "000007". The test keeps the unsigned subtraction from wrapping once a number has
    // more than six digits.
    return std::string(digits.size() < 6 ? 6 - digits.size() : 0, '0') + digits;
}

std::string Symbolised(const TRawStack& stack) {
    return TSymbolizer(stack.Modules).Describe(stack);
}
} // namespace

TCrashReporter& TCrashReporter::Instance() {
    static TCrashReporter reporter;
    return reporter;
}

TCrashReporter::TCrashReporter() = default;

TCrashReporter::~TCrashReporter() {
    Uninstall();
}

void TCrashReporter::Install(const TCrashReportSettings& settings, const std::string& display) {
    Uninstall();
    settings_ = settings;
    context_ = std::make_unique<TReportContext>();
    context_->SetProgram(ExecutablePath(), Application().Title());
    context_->SetDisplay(display);
    // Install must run on the main thread: ReportFreeze later uses this text to name the thread
    // whose stack it shows.
    mainThread_ = CurrentThread();
    folder_ = std::make_unique<TReportFolder>(
        settings.ReportFolder.empty() ? TReportFolder::DefaultPath() : settings.ReportFolder);
    // Set before the remaining steps, so that Uninstall still clears up if one of them throws.
    installed_ = true;
    // This run's dump name fits the pattern collected here, so earlier dumps are dealt with before
    // signals_ is created.
    ReportEarlierCrashes();

    const std::string dumpName =
        DumpPrefix + FileStamp(Now()) + '-' + std::to_string(getpid()) + DumpSuffix;
    signals_ = std::make_unique<TFatalSignals>(folder_->Descriptor(), dumpName.c_str(), *context_);
    if (settings.DetectFreezes)
        watchdog_ = std::make_unique<TFreezeWatchdog>(
            settings.FreezeTime, [this](const TRawStack& stack, std::chrono::milliseconds stuck) {
                ReportFreeze(stack, stuck.count());
            });
    SetRaiseHook(CaptureRaise);
    Application().OnException = [this](const std::exception& error) { ReportException(error); };
    win::SetLoopActivityHook([](bool waiting) { Instance().LoopWaits(waiting); });
}

void TCrashReporter::Uninstall() {
    if (!installed_)
        return;
    // The hooks go first, since LoopWaits and ReportException use context_ and folder_. The
    // watchdog follows, as its callback uses them too, and then signals_, which was given the
    // folder's descriptor and a reference to the context.
    win::SetLoopActivityHook(nullptr);
    Application().OnException = nullptr;
    SetRaiseHook(nullptr);
    watchdog_.reset();
    signals_.reset();
    folder_.reset();
    context_.reset();
    windowSeen_ = nullptr;
    installed_ = false;
}

void TCrashReporter::LoopWaits(bool waiting) {
    // The caption is fetched only when the main form is a different object. A later change of
    // caption reaches the context through ReportException.
    if (waiting && Application().MainForm() != windowSeen_) {
        windowSeen_ = Application().MainForm();
        context_->SetWindow(Application().MainForm() ? Application().MainForm()->Caption() : "");
    }
    if (watchdog_)
        watchdog_->Waiting(waiting);
}

void TCrashReporter::ReportException(const std::exception& error) {
    const timespec time = Now();
    context_->SetWindow(Application().MainForm() ? Application().MainForm()->Caption() : "");
    TRawStack stack;
    std::string stackTitle = "Stack where raised";
    const auto* raised = dynamic_cast<const Exception*>(&error);
    // By the time an error is handled its stack has unwound, so frames recorded at the raise are
    // preferred. Other exception types, and those without recorded frames, get the stack of this
    // handler, under a title that says so.
    if (raised && raised->RaiseFrames().Count > 0) {
        stack = ToRawStack(raised->RaiseFrames().Frames.data(), raised->RaiseFrames().Count, false);
    } else {
        void* frames[CaughtFrames];
        stack = ToRawStack(frames, CaptureFrames(frames, CaughtFrames, 0), false);
        stackTitle = "Stack where caught";
    }
    const std::string details =
        "Exception: " + TypeName(typeid(error).name()) + '\n' + "Message: " + error.what() + '\n';
    std::string failure;
    const std::string path =
        WriteReport("exception",
                    Report("exception", time, context_->Lines(), CurrentThread(), details,
                           stackTitle, Symbolised(stack)),
                    failure);
    Tell(std::string(error.what()) + "\n\n" +
         (path.empty() ? "No report could be written: " + failure
                       : "A report of this error was written to\n" + path));
}

void TCrashReporter::ReportFreeze(const TRawStack& stack, long long stuckMs) {
    const std::string details = "Freeze: the message loop has been at work for " +
                                std::to_string(stuckMs) + " ms without waiting for input\n";
    // The reason for a failed write is dropped here; nothing is shown to the user.
    std::string failure;
    WriteReport("freeze",
                Report("freeze", Now(), context_->Lines(), mainThread_, details,
                       "Stack of the main thread", Symbolised(stack)),
                failure);
}

void TCrashReporter::ReportEarlierCrashes() {
    std::string told;
    for (const std::string& name : folder_->Files(DumpPrefix, DumpSuffix)) {
        const std::optional<std::string> dump = folder_->Read(name, DumpLimit);
        const std::optional<std::string> report = dump ? CrashDumpReport(*dump) : std::nullopt;
        std::string failure;
        const std::string path = report ? WriteReport("crash", *report, failure) : std::string();
        // A dump that cannot be read is no use to anyone; one whose report failed is kept.
        if (!report || !path.empty())
            folder_->Remove(name);
        // A path means there was a report, and a report means the dump was read, so *dump holds a
        // value.
        if (!path.empty())
            told += "\n" + path + " (" + CrashDumpSignal(*dump) + ")";
    }
    if (!told.empty())
        Tell("The program ended unexpectedly when it last ran. A report was written to" + told);
}

std::string TCrashReporter::WriteReport(const std::string& kind, const std::string& text,
                                        std::string& error) {
    const std::lock_guard lock(writing_);
    // Time, process id and sequence number together keep names apart: two reports of one process
    // in the same millisecond still differ by number.
    const std::string name = ReportPrefix + FileStamp(Now()) + '-' + std::to_string(getpid()) +
                             '-' + Padded(++sequence_) + '-' + kind + ".txt";
    if (!folder_->Write(name, text, error))
        return {};
    // The limit covers all kinds together, as the listing goes by prefix and suffix only. Dumps
    // have another prefix and are not counted.
    folder_->KeepNewest(folder_->Files(ReportPrefix, ".txt"), settings_.KeepReports);
    return folder_->Path() + '/' + name;
}

void TCrashReporter::Tell(const std::string& text) const {
    if (settings_.ShowDialog)
        MessageDlg(text, mtError, mbOK);
}

} // namespace crashreport
