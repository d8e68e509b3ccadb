/*
 * Runs the program's message loop and passes exceptions that leave a message's processing to
 * HandleException. Run waits for messages, while ProcessMessages handles those already waiting and
 * returns, so a handler can call it from inside Run. FTerminated ends the loop: Terminate just
 * posts a quit message, and whichever loop takes that message sets the flag. The application owns
 * its forms as components; FMainForm merely points at one of them and is cleared when that form is
 * removed.
 */
#include "platform/classes/TApplication.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/rtl/AsciiText.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"

#include <iostream>

const TClassInfo& TApplication::ClassInfo() {
    static const TClassInfo info =
        ClassBuilder<TApplication>("TApplication", &TComponent::ClassInfo()).Build();
    return info;
}

TApplication& Application() {
    // Never destroyed by the exit handlers: when something ends the process with exit(), they
    // run after the display's own teardown, and freeing forms then would reach a display that
    // is gone. The program frees its forms itself while the display is there.
    static TApplication* const application = new TApplication;
    return *application;
}

TApplication::TApplication() : TComponent(nullptr), FIcon(std::make_unique<TIcon>()) {
    if (HasIconResource("MAINICON"))
        FIcon->LoadFromResourceName("MAINICON");
    win::SetApplicationIcon(FIcon->Pixels());
}

TApplication::~TApplication() {
    FreeForms();
}

void TApplication::Run() {
    if (FMainForm) {
        switch (FStartupShowCommand) {
        case win::SW_SHOWMAXIMIZED:
            FMainForm->SetWindowState(wsMaximized);
            break;
        case win::SW_SHOWMINNOACTIVE:
            FMainForm->SetWindowState(wsMinimized);
            break;
        default:
            break;
        }
        FMainForm->Show();
    }
    while (!FTerminated) {
        // Waiting for a message also delivers the display's input, whose handlers may throw.
        try {
            win::MSG msg;
            if (!win::GetMessage(&msg)) {
                FTerminated = true;
                break;
            }
            win::DispatchMessage(msg);
        } catch (const std::exception& error) {
            HandleException(error);
        }
    }
}

bool TApplication::HandleMessage() {
    try {
        win::MSG msg;
        if (!win::PeekMessage(&msg))
            return false;
        if (msg.message == win::WM_QUIT) {
            // The quit message is used up here, so Run's own GetMessage would not see it; the flag
            // is what ends Run.
            FTerminated = true;
            return false;
        }
        win::DispatchMessage(msg);
    } catch (const std::exception& error) {
        HandleException(error);
    }
    // Also reached after a handled exception, so one failing handler does not keep ProcessMessages
    // from the messages behind it.
    return true;
}

void TApplication::ProcessMessages() {
    while (HandleMessage()) {
    }
}

void TApplication::Terminate() {
    if (!FTerminated)
        win::PostQuitMessage(0);
}

void TApplication::FreeForms() {
    DestroyComponents();
    FMainForm = nullptr;
    // Lets Run loop again after an earlier run has ended.
    FTerminated = false;
}

std::string TApplication::Title() const {
    // "/opt/MyTool.v2.exe" becomes "MyTool.v2.exe", then "MyTool", then "Mytool". Without a slash,
    // npos + 1 is 0 and the whole name is kept.
    std::string name = FExeName.substr(FExeName.find_last_of('/') + 1);
    name = name.substr(0, name.find('.'));
    for (std::size_t i = 1; i < name.size(); ++i)
        name[i] = AsciiLower(name[i]);
    return name;
}

void TApplication::HandleException(const std::exception& error) {
    if (OnException)
        OnException(error);
    else
        std::cerr << error.what() << '\n';
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == TOperation::opRemove && AComponent == FMainForm)
        FMainForm = nullptr;
}
