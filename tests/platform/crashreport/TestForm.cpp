/*
 * Implements the form that the crash-report tests drive by posted messages: WndProc throws, runs
 * the test's function, counts or ends the loop, and passes other messages on to TForm.
 */
#include "tests/platform/crashreport/TestForm.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/classes/FormResources.h"
#include "platform/classes/TApplication.h"
#include "platform/rtl/Exception.h"
#include "platform/win/MessageQueue.h"

#include <stdexcept>

TTestForm* TestForm = nullptr;

const TClassInfo& TTestForm::ClassInfo() {
    static const TClassInfo info =
        ClassBuilder<TTestForm>("TTestForm", &TForm::ClassInfo()).Build();
    return info;
}

namespace {
// Registered during static initialization, before a test can create the form.
[[maybe_unused]] const bool registered = [] {
    RegisterFormResource("TTESTFORM", "object TestForm: TTestForm\n"
                                      "  Caption = 'Test window'\n"
                                      "end\n");
    return true;
}();

// Kept out of line so that it has a stack frame of its own, whose name the tests look for in the
// report.
[[noreturn]] __attribute__((noinline)) void ThrowFromMessageHandler(bool platform,
                                                                    const std::string& message) {
    if (platform)
        throw EConvertError(message);
    throw std::out_of_range(message);
}
} // namespace

win::LRESULT TTestForm::WndProc(win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    switch (msg) {
    case WM_THROW:
        ++Thrown;
        ThrowFromMessageHandler(wParam == 0,
                                Numbered ? Message + ' ' + std::to_string(Thrown) : Message);
    case WM_RUN:
        Run();
        return 0;
    case WM_COUNT:
        ++Counted;
        return 0;
    case win::WM_TIMER:
        // A timer repeats until it is killed; wParam carries its id.
        win::KillTimer(Handle(), static_cast<win::UINT>(wParam));
        Application().Terminate();
        return 0;
    default:
        return TForm::WndProc(msg, wParam, lParam);
    }
}
