/*
 * Keeps a native edit control in step with its properties. A text limit set before the window
 * exists is stored and handed over in CreateWnd. Font and AutoSize changes both end in
 * AdjustHeight, which, like the OnChange event, stays quiet while the control is loading.
 */
#include "platform/classes/TEdit.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/win/Host.h"
#include "platform/win/Window.h"

namespace {
// Border and inner margin of a single-line edit, above and below the text.
constexpr int kEditFrameHeight = 8;
} // namespace

const TClassInfo& TEdit::ClassInfo() {
    static const TClassInfo info =
        ClassBuilder<TEdit>("TEdit", &TWinControl::ClassInfo())
            .String("Text", &TEdit::Text, &TEdit::SetText)
            .Boolean("AutoSize", &TEdit::AutoSize, &TEdit::SetAutoSize, true)
            .Integer("MaxLength", &TEdit::MaxLength, &TEdit::SetMaxLength, 0)
            .Boolean("ReadOnly", &TEdit::ReadOnly, &TEdit::SetReadOnly, false)
            .Event("OnChange", "TNotifyEvent", &TEdit::OnChange)
            .Creatable()
            .Build();
    return info;
}

TEdit::TEdit(TComponent* AOwner) : TWinControl(AOwner) {
    FWidth = 121;
    FHeight = 21;
    SetTabStop(true);
    SetColor(clWindow);
}

win::CreateParams TEdit::CreateParams() {
    win::CreateParams params = TWinControl::CreateParams();
    params.realClass = "EDIT";
    return params;
}

void TEdit::CreateWnd() {
    TWinControl::CreateWnd();
    // SetMaxLength only stores the limit while there is no window, so a new window has to be given
    // it here.
    if (FHandle != 0)
        win::SetWindowTextLimit(FHandle, FMaxLength);
}

void TEdit::SetMaxLength(int value) {
    FMaxLength = value;
    if (FHandle != 0)
        win::SetWindowTextLimit(FHandle, FMaxLength);
}

void TEdit::SetAutoSize(bool value) {
    if (value == FAutoSize)
        return;
    FAutoSize = value;
    // Switching AutoSize off leaves the height as it is, since AdjustHeight then returns at once.
    AdjustHeight();
}

void TEdit::FontChanged() {
    TWinControl::FontChanged();
    AdjustHeight();
}

void TEdit::TextChanged() {
    TWinControl::TextChanged();
    if (OnChange && !IsLoading())
        OnChange(this);
}

void TEdit::AdjustHeight() {
    if (!FAutoSize || IsLoading())
        return;
    // Only the height is used, so one digit is enough to measure. A text height of 13 gives a
    // control height of 21.
    int textHeight = win::CurrentHost().TextExtent(Font()->ToLogFont(), "0").cy;
    SetHeight(textHeight + kEditFrameHeight);
}
