#pragma once

#include "platform/classes/TBrush.h"
#include "platform/classes/TFont.h"
#include "platform/classes/TGraphic.h"
#include "platform/win/Types.h"

#include <memory>
#include <string>

// Draws on a device context with a font and a brush. The canvas does not own its context:
// whoever hands it one (SetHandle) takes it back (SetHandle(0)) before releasing it.
class TCanvas : public TPersistent {
    PUBLISHED_CLASS
public:
    TCanvas();
    ~TCanvas() override;

    win::HDC Handle() const { return FHandle; }
    void SetHandle(win::HDC value) { FHandle = value; }
    bool HandleAllocated() const { return FHandle != 0; }

    TFont* Font() const { return FFont.get(); }
    TBrush* Brush() const { return FBrush.get(); }

    // Fills the rectangle with the brush (nothing with a clear brush).
    void FillRect(const win::RECT& rect);
    // Draws the graphic, or pixels, at its own size with its top-left corner at x, y.
    void Draw(int x, int y, const TGraphic& graphic);
    void Draw(int x, int y, const win::PixelBuffer& pixels);
    // Draws the graphic stretched to the rectangle (nearest neighbour).
    void StretchDraw(const win::RECT& rect, const TGraphic& graphic);
    // One line of text in the font, its cell's top-left corner at x, y; the brush fills the
    // text's cell first unless it is clear.
    void TextOut(int x, int y, const std::string& text);
    // The same, clipped to the rectangle, which the brush fills first unless it is clear.
    void TextRect(const win::RECT& rect, int x, int y, const std::string& text);
    win::SIZE TextExtent(const std::string& text) const;
    int TextWidth(const std::string& text) const { return TextExtent(text).cx; }
    int TextHeight(const std::string& text) const { return TextExtent(text).cy; }

private:
    // Hands the font and the brush to the context.
    void Prepare() const;

    win::HDC FHandle = 0;
    std::unique_ptr<TFont> FFont;
    std::unique_ptr<TBrush> FBrush;
};
