/*
 * Runs a top-level window from creation to close. Window state and client size come from the
 * stored fields while there is no window to ask, and from the window system afterwards.
 * SetBorderStyle, SetWindowState and SetActiveControl record their value first and touch the
 * window only if it is there. SetVisible brings the window up; WndProc then turns its messages
 * into focus, close, resize and teardown steps. FActiveControl remembers which control gets the
 * focus back when the form does.
 */
#include "platform/classes/TForm.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/classes/FormReader.h"
#include "platform/classes/TApplication.h"
#include "platform/rtl/DecimalSeparator.h"
#include "platform/win/Focus.h"
#include "platform/win/Geometry.h"

#include <algorithm>

const TClassInfo& TForm::ClassInfo() {
    static const TClassInfo info =
        ClassBuilder<TForm>("TForm", &TWinControl::ClassInfo())
            .String("Caption", &TForm::Caption, &TForm::SetCaption)
            .Enum("BorderStyle", "TFormBorderStyle",
                  {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"},
                  &TForm::BorderStyle, &TForm::SetBorderStyle, bsSizeable)
            .Enum("WindowState", "TWindowState", {"wsNormal", "wsMinimized", "wsMaximized"},
                  &TForm::WindowState, &TForm::SetWindowState, wsNormal)
            .Enum("Position", "TPosition",
                  {"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly",
                   "poScreenCenter", "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter"},
                  &TForm::Position, &TForm::SetPosition, poDesigned)
            .Enum("FormStyle", "TFormStyle", {"fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop"},
                  &TForm::FormStyle, &TForm::SetFormStyle, fsNormal)
            .Boolean("KeyPreview", &TForm::KeyPreview, &TForm::SetKeyPreview, false)
            .Boolean("Scaled", &TForm::Scaled, &TForm::SetScaled, true)
            .Integer("PixelsPerInch", &TForm::PixelsPerInch, &TForm::SetPixelsPerInch)
            .Integer("TextHeight", &TForm::TextHeight, &TForm::SetTextHeight)
            .Boolean("AutoScroll", &TForm::AutoScroll, &TForm::SetAutoScroll, true)
            .Boolean("AutoSize", &TForm::AutoSize, &TForm::SetAutoSize, false)
            .Object("HorzScrollBar", "TControlScrollBar", &TForm::HorzScrollBar)
            .Object("VertScrollBar", "TControlScrollBar", &TForm::VertScrollBar)
            .Object("ActiveControl", "TWinControl", &TForm::ActiveControl, &TForm::SetActiveControl)
            .Integer("ClientWidth", &TForm::ClientWidth, &TForm::SetClientWidth)
            .Integer("ClientHeight", &TForm::ClientHeight, &TForm::SetClientHeight)
            .Event("OnCreate", "TNotifyEvent", &TForm::OnCreate)
            .Event("OnShow", "TNotifyEvent", &TForm::OnShow)
            .Event("OnClose", "TNotifyEvent", &TForm::OnClose)
            .Build();
    return info;
}

TForm::TForm(TComponent* AOwner)
    : TWinControl(AOwner), FHorzScrollBar(std::make_unique<TControlScrollBar>()),
      FVertScrollBar(std::make_unique<TControlScrollBar>()) {
    // Records the flag through the base class alone; a form starts hidden and has no window yet.
    TControl::SetVisible(false);
    SetParentColor(false);
    SetParentFont(false);
}

TForm::~TForm() {
    // The window goes while the form is still whole, so its last messages meet a whole form.
    DestroyHandle();
}

void TForm::ReadFormResource() {
    ReadComponentResource(this);
}

// CreateParams, SetBorderStyle and the client size without a window all use this one mapping, so
// the computed frame matches the style the window gets.
win::DWORD TForm::WindowStyle() const {
    switch (FBorderStyle) {
    case bsNone:
        return 0;
    case bsSizeable:
    case bsSizeToolWin:
        return win::WS_CAPTION | win::WS_THICKFRAME;
    default:
        return win::WS_CAPTION;
    }
}

win::CreateParams TForm::CreateParams() {
    win::CreateParams params = TWinControl::CreateParams();
    params.style = WindowStyle();
    // No parent window, whatever the base class filled in: a form is top-level.
    params.parent = 0;
    return params;
}

void TForm::CreateWnd() {
    TWinControl::CreateWnd();
    // The form style is looked at only here, so it must be fsMDIForm before the window is made for
    // the form to get a client window.
    if (FFormStyle != fsMDIForm || FHandle == 0)
        return;
    win::CreateParams params;
    params.className = "MDICLIENT";
    params.style = win::WS_CHILD | win::WS_VISIBLE;
    params.parent = FHandle;
    win::GetClientRect(FHandle, &params.bounds);
    params.proc = win::MakeWindowProc(&win::DefWindowProc);
    FClientHandle = win::CreateWindowEx(params);
}

void TForm::SetBorderStyle(TFormBorderStyle value) {
    FBorderStyle = value;
    if (FHandle != 0)
        win::SetWindowStyle(FHandle, WindowStyle());
}

TWindowState TForm::WindowState() const {
    // A hidden or missing window has no state worth asking for; the recorded one is what
    // SetVisible will show the form in.
    if (FHandle == 0 || !win::IsWindowVisible(FHandle))
        return FWindowState;
    if (win::IsZoomed(FHandle))
        return wsMaximized;
    if (win::IsIconic(FHandle))
        return wsMinimized;
    return wsNormal;
}

void TForm::SetWindowState(TWindowState value) {
    // Compares with the live state, not the field: if the user maximized a form recorded as
    // wsNormal, setting wsNormal still restores it.
    if (value == WindowState())
        return;
    FWindowState = value;
    if (FHandle != 0 && win::IsWindowVisible(FHandle)) {
        // Indexed by TWindowState, so the order must follow that enum: wsMaximized is 2 and picks
        // SW_MAXIMIZE.
        static constexpr int commands[] = {win::SW_RESTORE, win::SW_MINIMIZE, win::SW_MAXIMIZE};
        win::ShowWindow(FHandle, commands[value]);
    }
}

void TForm::SetActiveControl(TWinControl* control) {
    // The choice is kept even if the focus cannot move now; FocusFirstControl tries it when the
    // form's window receives the focus.
    FActiveControl = control;
    if (control && FHandle != 0 && win::IsWindowVisible(FHandle) && control->CanFocus())
        control->SetFocus();
}

void TForm::FocusChanged(TWinControl* control) {
    // Only records the control. The focus has already moved, so unlike SetActiveControl this must
    // not set it again.
    FActiveControl = control;
}

void TForm::DefocusControl(const TWinControl* control) {
    // Walks from the active control up through its parents, so hiding a panel also clears an
    // active control nested inside it.
    for (const TControl* c = FActiveControl; c; c = c->Parent()) {
        if (c == control) {
            FActiveControl = nullptr;
            return;
        }
    }
}

int TForm::ClientWidth() const {
    if (FHandle != 0)
        return TWinControl::ClientWidth();
    // Without a window the client width is the outer width less the frame its style would have.
    win::RECT insets = win::FrameInsetsForStyle(WindowStyle());
    return Width() - insets.left - insets.right;
}

int TForm::ClientHeight() const {
    if (FHandle != 0)
        return TWinControl::ClientHeight();
    win::RECT insets = win::FrameInsetsForStyle(WindowStyle());
    return Height() - insets.top - insets.bottom;
}

void TForm::SetClientWidth(int value) {
    // Keeps the frame and swaps the client part: with width 300 and client width 292, asking for
    // 400 gives 300 - 292 + 400 = 408.
    SetWidth(Width() - ClientWidth() + value);
}

void TForm::SetClientHeight(int value) {
    SetHeight(Height() - ClientHeight() + value);
}

void TForm::SetVisible(bool value) {
    // The flag and the window can disagree, so an unchanged flag ends the call only if there is no
    // window or the window agrees.
    if (value == Visible() && (FHandle == 0 || value == win::IsWindowVisible(FHandle)))
        return;
    TControl::SetVisible(value);
    if (!value) {
        if (FHandle != 0)
            win::ShowWindow(FHandle, win::SW_HIDE);
        return;
    }
    static constexpr int commands[] = {win::SW_SHOWNORMAL, win::SW_SHOWMINIMIZED,
                                       win::SW_SHOWMAXIMIZED};
    // Uses Handle() because FHandle may still be 0 here. The table follows TWindowState:
    // wsMinimized is 1 and picks SW_SHOWMINIMIZED.
    win::ShowWindow(Handle(), commands[FWindowState]);
    if (OnShow)
        OnShow(this);
}

void TForm::Close() {
    // The handler runs first, while the form is still shown, and its outcome is not consulted.
    // Closing hides the form but does not free it.
    if (OnClose)
        OnClose(this);
    if (Application().MainForm() == this)
        Application().Terminate();
    Hide();
}

void TForm::FocusFirstControl() {
    if (FActiveControl && FActiveControl->CanFocus()) {
        FActiveControl->SetFocus();
        return;
    }
    // Otherwise the first control in tab order that can take the focus.
    for (TWinControl* c : TabList()) {
        if (c->TabStop() && c->CanFocus()) {
            c->SetFocus();
            return;
        }
    }
}

win::LRESULT TForm::WndProc(win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    switch (msg) {
    case win::WM_SETFOCUS:
        FocusFirstControl();
        return 0;
    case win::WM_CLOSE:
        // The message ends here: default handling of WM_CLOSE would destroy the window, while
        // Close() only hides it.
        Close();
        return 0;
    case win::WM_SIZE:
        // The MDI client window covers the client area.
        if (FClientHandle != 0)
            win::MoveWindow(FClientHandle, 0, 0, win::LOWORD(lParam), win::HIWORD(lParam));
        return TWinControl::WndProc(msg, wParam, lParam);
    case win::WM_NCDESTROY:
        // Cleared so that no later WM_SIZE moves a window that is gone.
        FClientHandle = 0; // destroyed with the form's window
        return TWinControl::WndProc(msg, wParam, lParam);
    case win::WM_WININICHANGE:
        // The user changed the regional settings: numbers follow the new separator.
        ReadLocaleDecimalSeparator();
        return TWinControl::WndProc(msg, wParam, lParam);
    default:
        return TWinControl::WndProc(msg, wParam, lParam);
    }
}

void TForm::Notification(TComponent* AComponent, TOperation Operation) {
    TWinControl::Notification(AComponent, Operation);
    // The form does not own this pointer, so it must drop it before the control is freed.
    if (Operation == TOperation::opRemove && AComponent == FActiveControl)
        FActiveControl = nullptr;
}
