#pragma once

#include "platform/classes/TControlScrollBar.h"
#include "platform/classes/TWinControl.h"

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TPosition {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter
};
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };

// A top-level window. A class derived from it reads its stored description (the form
// resource named after the class) when created through Create.
class TForm : public TWinControl {
    PUBLISHED_CLASS
public:
    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    // Creates a form of class T and reads its form resource; frees it again if reading fails.
    template <class T> static T* Create(TComponent* owner) {
        auto* form = new T(owner);
        try {
            form->ReadFormResource();
        } catch (...) {
            delete form;
            throw;
        }
        return form;
    }
    void ReadFormResource();

    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle value);
    // While the window is shown, the window system's state; before, the state to show in.
    // The window system changes its state before it sends WM_SIZE, so the form's own WM_SIZE
    // handling (and a hook before it) already reads the new state.
    TWindowState WindowState() const;
    void SetWindowState(TWindowState value);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition value) { FPosition = value; }
    TFormStyle FormStyle() const { return FFormStyle; }
    void SetFormStyle(TFormStyle value) { FFormStyle = value; }

    bool KeyPreview() const { return FKeyPreview; }
    void SetKeyPreview(bool value) { FKeyPreview = value; }
    bool Scaled() const { return FScaled; }
    void SetScaled(bool value) { FScaled = value; }
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int value) { FPixelsPerInch = value; }
    int TextHeight() const { return FTextHeight; }
    void SetTextHeight(int value) { FTextHeight = value; }
    bool AutoScroll() const { return FAutoScroll; }
    void SetAutoScroll(bool value) { FAutoScroll = value; }
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value) { FAutoSize = value; }
    TControlScrollBar* HorzScrollBar() const { return FHorzScrollBar.get(); }
    TControlScrollBar* VertScrollBar() const { return FVertScrollBar.get(); }
    int ModalResult() const { return FModalResult; }
    void SetModalResult(int value) { FModalResult = value; }

    TWinControl* ActiveControl() const { return FActiveControl; }
    void SetActiveControl(TWinControl* control);

    int ClientWidth() const override;
    int ClientHeight() const override;
    void SetClientWidth(int value);
    void SetClientHeight(int value);
    // The MDI client window of an MDI parent form (FormStyle fsMDIForm when the window is made):
    // a child window over the form's client area. 0 for every other form.
    win::HWND ClientHandle() const { return FClientHandle; }

    void SetVisible(bool value) override;
    // Asks the form to close: the main form ends the application; every form is hidden.
    void Close();

    // A control of this form received the focus.
    void FocusChanged(TWinControl* control);
    // The control is being hidden: when it is or holds the active control, the form has no
    // active control any more (a hidden control cannot have the focus), so that whoever
    // shows it again may give it the focus back.
    void DefocusControl(const TWinControl* control);

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnClose;

protected:
    win::CreateParams CreateParams() override;
    void CreateWnd() override;
    win::LRESULT WndProc(win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

    win::HWND FClientHandle = 0;

private:
    win::DWORD WindowStyle() const;
    void FocusFirstControl();

    TFormBorderStyle FBorderStyle = bsSizeable;
    TWindowState FWindowState = wsNormal;
    TPosition FPosition = poDesigned;
    TFormStyle FFormStyle = fsNormal;
    bool FKeyPreview = false;
    bool FScaled = true;
    int FPixelsPerInch = 96;
    int FTextHeight = 13;
    bool FAutoScroll = true;
    bool FAutoSize = false;
    int FModalResult = 0;
    std::unique_ptr<TControlScrollBar> FHorzScrollBar;
    std::unique_ptr<TControlScrollBar> FVertScrollBar;
    TWinControl* FActiveControl = nullptr;
};
