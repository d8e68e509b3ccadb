#include "platform/classes/TBitBtn.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/classes/TForm.h"

#include <algorithm>

const TClassInfo& TBitBtn::ClassInfo() {
    static const TClassInfo info =
        ClassBuilder<TBitBtn>("TBitBtn", &TWinControl::ClassInfo())
            .String("Caption", &TBitBtn::Caption, &TBitBtn::SetCaption)
            .Object("Glyph", "TBitmap", &TBitBtn::Glyph, &TBitBtn::SetGlyph)
            .Integer("NumGlyphs", &TBitBtn::NumGlyphs, &TBitBtn::SetNumGlyphs, 1)
            .Enum("Kind", "TBitBtnKind",
                  {"bkCustom", "bkOK", "bkCancel", "bkHelp", "bkYes", "bkNo", "bkClose", "bkAbort",
                   "bkRetry", "bkIgnore", "bkAll"},
                  &TBitBtn::Kind, &TBitBtn::SetKind, bkCustom)
            .Enum("Layout", "TButtonLayout",
                  {"blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom"}, &TBitBtn::Layout,
                  &TBitBtn::SetLayout, blGlyphLeft)
            .Integer("ModalResult", &TBitBtn::ModalResult, &TBitBtn::SetModalResult, 0)
            .Creatable()
            .Build();
    return info;
}

TBitBtn::TBitBtn(TComponent* AOwner) : TWinControl(AOwner), FGlyph(std::make_unique<TBitmap>()) {
    FWidth = 75;
    FHeight = 25;
    SetTabStop(true);
}

void TBitBtn::SetGlyph(TBitmap* value) {
    if (value)
        FGlyph->Assign(*value);
    Invalidate();
}

void TBitBtn::SetNumGlyphs(int value) {
    FNumGlyphs = std::clamp(value, 1, 4);
    Invalidate();
}

void TBitBtn::SetLayout(TButtonLayout value) {
    FLayout = value;
    Invalidate();
}

void TBitBtn::Click() {
    if (TForm* form = ParentForm())
        form->SetModalResult(FModalResult);
    TWinControl::Click();
}

win::LRESULT TBitBtn::WndProc(win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    if (msg == win::BM_CLICK) {
        Click();
        return 0;
    }
    return TWinControl::WndProc(msg, wParam, lParam);
}
