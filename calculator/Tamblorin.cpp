// The program's main block: the run time's start-up, the main form, the message loop.

#include "calculator/Unit1.h"
#include "platform/classes/TApplication.h"
#include "platform/rtl/DecimalSeparator.h"

#include <iostream>

namespace {
// Until the program has a real display, it shows what the window holds.
void PrintWindow(TForm* form) {
    std::cout << form->Caption() << "  (" << form->Left() << ", " << form->Top() << ", "
              << form->Width() << " x " << form->Height() << ")\n";
    for (int i = 0; i < form->ControlCount(); ++i) {
        TControl* c = form->Controls(i);
        std::cout << "  " << c->Name() << ": " << c->ClassName() << " (" << c->Left() << ", "
                  << c->Top() << ", " << c->Width() << " x " << c->Height() << ")";
        if (!c->Caption().empty())
            std::cout << " \"" << c->Caption() << "\"";
        std::cout << '\n';
    }
}
} // namespace

int main(int argc, char** argv) {
    ReadLocaleDecimalSeparator();
    Application().SetExeName(argc > 0 ? argv[0] : "");
    Application().Initialize();
    Application().CreateForm(Form1);
    Form1->Show();
    PrintWindow(Form1);
    Application().FreeForms();
    return 0;
}
