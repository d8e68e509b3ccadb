/*
 * Turns the canvas's font and brush into calls on the device context in FHandle. Text methods push
 * both objects into the context through Prepare just before drawing, so a change to either takes
 * effect at the next call. FillRect passes its colour directly, and the picture methods use
 * neither object.
 */
#include "platform/classes/TCanvas.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/win/DeviceContext.h"
#include "platform/win/Host.h"

const TClassInfo& TCanvas::ClassInfo() {
    static const TClassInfo info = ClassBuilder<TCanvas>("TCanvas", &TPersistent::ClassInfo())
                                       .Object("Font", "TFont", &TCanvas::Font)
                                       .Object("Brush", "TBrush", &TCanvas::Brush)
                                       .Build();
    return info;
}

TCanvas::TCanvas() : FFont(std::make_unique<TFont>()), FBrush(std::make_unique<TBrush>()) {}

TCanvas::~TCanvas() = default;

// Const because it changes the context, not the canvas. It runs before each text call, since
// nothing here tracks what the context currently has selected.
void TCanvas::Prepare() const {
    win::SelectFont(FHandle, FFont->ToLogFont());
    win::SetTextColor(FHandle, static_cast<win::COLORREF>(ColorToRGB(FFont->Color())));
    win::SetBkColor(FHandle, static_cast<win::COLORREF>(ColorToRGB(FBrush->Color())));
    win::SetBkMode(FHandle, FBrush->Style() == bsClear ? win::TRANSPARENT : win::OPAQUE);
}

void TCanvas::FillRect(const win::RECT& rect) {
    if (FBrush->Style() != bsClear)
        win::FillRect(FHandle, rect, static_cast<win::COLORREF>(ColorToRGB(FBrush->Color())));
}

void TCanvas::Draw(int x, int y, const TGraphic& graphic) {
    Draw(x, y, graphic.Pixels());
}

void TCanvas::Draw(int x, int y, const win::PixelBuffer& pixels) {
    if (pixels.pixels.empty())
        return;
    win::StretchDIBits(FHandle, x, y, pixels.width, pixels.height, 0, 0, pixels.width,
                       pixels.height, pixels, win::SRCCOPY);
}

void TCanvas::StretchDraw(const win::RECT& rect, const TGraphic& graphic) {
    if (graphic.Empty())
        return;
    win::StretchDIBits(FHandle, rect.left, rect.top, rect.Width(), rect.Height(), 0, 0,
                       graphic.Width(), graphic.Height(), graphic.Pixels(), win::SRCCOPY);
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
    Prepare();
    win::TextOut(FHandle, x, y, text);
}

void TCanvas::TextRect(const win::RECT& rect, int x, int y, const std::string& text) {
    FillRect(rect);
    Prepare();
    // The rectangle is already filled, so the opaque mode that Prepare sets for a solid brush is
    // not needed.
    win::SetBkMode(FHandle, win::TRANSPARENT);
    // The clip is narrowed only between save and restore, so later drawing gets the earlier clip
    // back.
    const int saved = win::SaveDC(FHandle);
    win::IntersectClipRect(FHandle, rect.left, rect.top, rect.right, rect.bottom);
    win::TextOut(FHandle, x, y, text);
    win::RestoreDC(FHandle, saved);
}

win::SIZE TCanvas::TextExtent(const std::string& text) const {
    // Without a context the host measures from the font alone, so text can be sized before or
    // between paints.
    if (FHandle == 0)
        return win::CurrentHost().TextExtent(FFont->ToLogFont(), text);
    Prepare();
    win::SIZE size;
    win::GetTextExtentPoint32(FHandle, text, &size);
    return size;
}
