/*
 * Paints one caption and, with AutoSize, keeps the control as large as the measured text. Changes
 * of caption, font or AutoSize lead to AdjustBounds(), while alignment and transparency only ask
 * for a repaint. The focus control is not owned: SetFocusControl() registers for word of its
 * removal, and Notification() then clears the pointer.
 */
#include "platform/classes/TLabel.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/classes/TWinControl.h"
#include "platform/win/Host.h"

const TClassInfo& TLabel::ClassInfo() {
    static const TClassInfo info =
        ClassBuilder<TLabel>("TLabel", &TGraphicControl::ClassInfo())
            .String("Caption", &TLabel::Caption, &TLabel::SetCaption)
            .Boolean("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize, true)
            .Boolean("Transparent", &TLabel::Transparent, &TLabel::SetTransparent, false)
            .Enum("Alignment", "TAlignment", {"taLeftJustify", "taRightJustify", "taCenter"},
                  &TLabel::Alignment, &TLabel::SetAlignment, taLeftJustify)
            .Object("FocusControl", "TWinControl", &TLabel::FocusControl, &TLabel::SetFocusControl)
            .Creatable()
            .Build();
    return info;
}

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
    FWidth = 65;
    FHeight = 17;
}

void TLabel::SetAutoSize(bool value) {
    if (value == FAutoSize)
        return;
    FAutoSize = value;
    AdjustBounds();
}

void TLabel::SetFocusControl(TWinControl* value) {
    // Without this the label would stay registered with a control it no longer refers to. Setting
    // the same control again skips it.
    if (FFocusControl && FFocusControl != value)
        RemoveFreeNotification(FFocusControl);
    FFocusControl = value;
    FreeNotification(value);
}

void TLabel::Notification(TComponent* AComponent, TOperation Operation) {
    TGraphicControl::Notification(AComponent, Operation);
    if (Operation == TOperation::opRemove && AComponent != nullptr && AComponent == FFocusControl)
        FFocusControl = nullptr;
}

void TLabel::SetTransparent(bool value) {
    FTransparent = value;
    Invalidate();
}

void TLabel::SetAlignment(TAlignment value) {
    FAlignment = value;
    Invalidate();
}

void TLabel::FontChanged() {
    TGraphicControl::FontChanged();
    AdjustBounds();
}

void TLabel::TextChanged() {
    AdjustBounds();
}

void TLabel::AdjustBounds() {
    if (!FAutoSize || IsLoading())
        return;
    win::SIZE extent = win::CurrentHost().TextExtent(Font()->ToLogFont(), Caption());
    // The top-left corner stays put, so a longer caption grows to the right whatever the
    // alignment.
    SetBounds(Left(), Top(), extent.cx, extent.cy);
}

void TLabel::Paint() {
    TCanvas* canvas = Canvas();
    const win::RECT bounds{0, 0, Width(), Height()};
    if (!FTransparent) {
        canvas->Brush()->SetColor(Color());
        canvas->FillRect(bounds);
    }
    // Set after the background fill, so that the text is drawn without a background of its own.
    canvas->Brush()->SetStyle(bsClear);
    // Greying below alters the canvas's font and leaves the label's own Font() as it was set.
    canvas->Font()->Assign(*Font());
    if (!Enabled())
        canvas->Font()->SetColor(clGray);
    const std::string text = Caption();
    int x = 0;
    // Text wider than the label gives a negative x: 85 pixels in a width of 65 start at -10 when
    // centred and -20 when right-aligned, and the overhang is clipped.
    if (FAlignment == taCenter)
        x = (bounds.right - canvas->TextWidth(text)) / 2;
    else if (FAlignment == taRightJustify)
        x = bounds.right - canvas->TextWidth(text);
    canvas->TextRect(bounds, x, 0, text);
}
