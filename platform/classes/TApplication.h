#pragma once

#include "platform/classes/TForm.h"
#include "platform/classes/TIcon.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>

// The application: its main form, its message loop and its handler of exceptions that escape
// the processing of a message.
class TApplication : public TComponent {
    PUBLISHED_CLASS
public:
    TApplication();
    ~TApplication() override;

    void Initialize() {}

    // Creates a form owned by the application; the first one becomes the main form, whose
    // window is made to exist at once. The reference names the new form while its stored
    // description is read, and is reset to nothing when that fails.
    template <class T> void CreateForm(T*& reference) {
        reference = nullptr;
        auto* form = new T(this);
        reference = form;
        try {
            form->ReadFormResource();
        } catch (...) {
            reference = nullptr;
            delete form;
            throw;
        }
        if (!FMainForm) {
            form->HandleNeeded();
            FMainForm = form;
        }
    }

    TForm* MainForm() const { return FMainForm; }
    // The program's icon, from its icon resource "MAINICON" (empty without one); every window
    // of the program shows it.
    TIcon* Icon() const { return FIcon.get(); }
    // Shows the main form with the start-up show command, then processes messages until the
    // application terminates.
    void Run();
    // Handles every message that is waiting, then returns.
    void ProcessMessages();
    void Terminate();
    bool Terminated() const { return FTerminated; }
    // Frees every form and starts afresh (the end of a run, and between tests).
    void FreeForms();

    // SW_SHOWMAXIMIZED starts the main form maximised, SW_SHOWMINNOACTIVE minimised; any
    // other value shows it normally.
    int StartupShowCommand() const { return FStartupShowCommand; }
    void SetStartupShowCommand(int value) { FStartupShowCommand = value; }

    // The title the desktop shows for the program: the executable's name without its folder
    // and without everything from its first ".", first letter kept, the rest in lower case.
    std::string Title() const;
    void SetExeName(const std::string& path) { FExeName = path; }

    // Reports an exception that escaped the processing of a message; the loop goes on.
    void HandleException(const std::exception& error);
    std::function<void(const std::exception&)> OnException;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    bool HandleMessage();

    TForm* FMainForm = nullptr;
    std::unique_ptr<TIcon> FIcon;
    bool FTerminated = false;
    int FStartupShowCommand = 1; // SW_SHOWNORMAL
    std::string FExeName;
};

TApplication& Application();
