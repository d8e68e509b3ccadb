// The program's main block: the run time's start-up, the main form, the message loop.

#include "calculator/Unit1.h"
#include "platform/classes/TApplication.h"
#include "platform/crashreport/TCrashReporter.h"
#include "platform/host/qt/QtDisplay.h"
#include "platform/rtl/DecimalSeparator.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    // The display under the window system; without one there is no window to show.
    host::QtDisplay display(argc > 0 ? argv[0] : nullptr);
    if (!display.IsOpen()) {
        std::cerr << "Tamblorin: " << display.Error() << '\n';
        return 1;
    }
    // A display that goes away ends the program; its forms go first, while the display is there.
    display.SetOnLost([] { Application().FreeForms(); });
    try {
        // Unit initialisation: the locale's number settings (the class library's units
        // initialise with the program's statics).
        ReadLocaleDecimalSeparator();
        Application().SetExeName(argc > 0 ? argv[0] : "");
        host::QtDisplay::SetProgramName(Application().Title());
        // The crash-reporting pack, with its built-in settings.
        crashreport::TCrashReporter::Instance().Install({}, host::QtDisplay::Version());
        Application().Initialize();
        Application().CreateForm(Form1);
        Application().Run();
        // Finalisation, in reverse order: the forms go before the display.
        Application().FreeForms();
        crashreport::TCrashReporter::Instance().Uninstall();
    } catch (const std::exception& error) {
        std::cerr << "Tamblorin: " << error.what() << '\n';
        Application().FreeForms();
        crashreport::TCrashReporter::Instance().Uninstall();
        return 1;
    }
    return 0;
}
