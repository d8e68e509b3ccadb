// The program's start from an arbitrary form resource on the headless display: the main form
// read and shown, maximised, restored, dragged larger and closed, then freed. A description
// that cannot be read, and an error on the way, must be the platform's own exceptions.
#include "calculator/Unit1.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/classes/FormResources.h"
#include "platform/classes/TApplication.h"
#include "platform/rtl/DecimalSeparator.h"
#include "platform/rtl/Exception.h"
#include "platform/win/UserInput.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

void Start() {
    Application().CreateForm(Form1);
    Form1->Show();
    Application().ProcessMessages();
    const win::HWND window = Form1->Handle();
    win::UserMaximize(window);
    win::UserRestore(window);
    const win::RECT larger{Form1->Left(), Form1->Top(), Form1->Left() + Form1->Width() * 3 / 2,
                           Form1->Top() + Form1->Height() * 3 / 2};
    win::UserDraggedTo(window, larger);
    Application().ProcessMessages();
    win::UserClose(window);
    Application().ProcessMessages();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool initialised = [] {
        win::SetHost(&host::HeadlessHost::Instance());
        SetDecimalSeparator(',');
        Application().Initialize();
        return true;
    }();
    (void)initialised;
    RegisterFormResource("TFORM1", std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        Start();
    } catch (const Exception&) {
    }
    Application().FreeForms();
    return 0;
}
