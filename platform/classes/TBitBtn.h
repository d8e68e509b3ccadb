#pragma once

#include "platform/classes/TBitmap.h"
#include "platform/classes/TWinControl.h"

enum TBitBtnKind {
    bkCustom,
    bkOK,
    bkCancel,
    bkHelp,
    bkYes,
    bkNo,
    bkClose,
    bkAbort,
    bkRetry,
    bkIgnore,
    bkAll
};
enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// A push button showing a glyph: a bitmap holding NumGlyphs images side by side (normal,
// then disabled, ...), whose bottom-left colour is transparent.
class TBitBtn : public TWinControl {
    PUBLISHED_CLASS
public:
    explicit TBitBtn(TComponent* AOwner);

    TBitmap* Glyph() const { return FGlyph.get(); }
    void SetGlyph(TBitmap* value);
    int NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(int value);
    TBitBtnKind Kind() const { return FKind; }
    void SetKind(TBitBtnKind value) { FKind = value; }
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout value);
    int ModalResult() const { return FModalResult; }
    void SetModalResult(int value) { FModalResult = value; }

    // What a mouse click runs: the form takes the button's modal result, then OnClick runs.
    void Click() override;
    void SetEnabled(bool value) override;
    // The glyph may have been read straight into the bitmap.
    void Loaded() override;

    // The image the button's window shows: the glyph's first image, or its second (the
    // disabled one) while the button is disabled; its transparent colour made transparent.
    win::PixelBuffer GlyphImage() const;

protected:
    // A push button's window: the display shows it as a native button with the glyph image.
    win::CreateParams CreateParams() override;
    void CreateWnd() override;
    win::LRESULT WndProc(win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) override;

private:
    void UpdateImage();

    std::unique_ptr<TBitmap> FGlyph;
    int FNumGlyphs = 1;
    TBitBtnKind FKind = bkCustom;
    TButtonLayout FLayout = blGlyphLeft;
    int FModalResult = 0;
};
