/*
 * Cuts one image out of the glyph bitmap and hands it to a native button window. A new glyph,
 * image count or enabled state, the end of loading and the creation of the window all lead to
 * UpdateImage, which builds that image afresh. A click arrives as BM_CLICK and runs Click, which
 * gives the form its modal result before the inherited click handling.
 */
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
    // A null value leaves the present glyph as it is.
    if (value)
        FGlyph->Assign(*value);
    UpdateImage();
    Invalidate();
}

void TBitBtn::SetNumGlyphs(int value) {
    FNumGlyphs = std::clamp(value, 1, 4);
    UpdateImage();
    Invalidate();
}

void TBitBtn::SetEnabled(bool value) {
    TWinControl::SetEnabled(value);
    UpdateImage();
}

void TBitBtn::Loaded() {
    TWinControl::Loaded();
    UpdateImage();
}

win::PixelBuffer TBitBtn::GlyphImage() const {
    if (FGlyph->Empty())
        return {};
    // Never more images than pixels across, so the width below is at least 1. A glyph 32 wide with
    // 2 images gives width 16, and the disabled image starts at x = 16.
    const int count = std::min(FNumGlyphs, std::max(1, FGlyph->Width()));
    const int width = FGlyph->Width() / count;
    const int index = !Enabled() && count >= 2 ? 1 : 0;
    const std::uint32_t transparent = FGlyph->TransparentColor();
    const win::PixelBuffer& glyph = FGlyph->Pixels();
    win::PixelBuffer image(width, glyph.height, 0);
    for (int y = 0; y < glyph.height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = glyph.At(index * width + x, y);
            image.Set(x, y, pixel == transparent ? 0 : pixel);
        }
    }
    return image;
}

win::CreateParams TBitBtn::CreateParams() {
    win::CreateParams params = TWinControl::CreateParams();
    params.realClass = "BUTTON";
    return params;
}

void TBitBtn::CreateWnd() {
    TWinControl::CreateWnd();
    UpdateImage();
}

void TBitBtn::UpdateImage() {
    // Without a window there is nothing to update; CreateWnd calls this again once the window has
    // been made.
    if (FHandle != 0)
        win::SetWindowImage(FHandle, GlyphImage());
}

void TBitBtn::SetLayout(TButtonLayout value) {
    FLayout = value;
    Invalidate();
}

void TBitBtn::Click() {
    // A button left at 0 passes 0 too. This comes before OnClick, so the handler can still set
    // another result on the form.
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
