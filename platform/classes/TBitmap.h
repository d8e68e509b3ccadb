#pragma once

#include "platform/classes/TGraphic.h"

#include <memory>

class TCanvas;

// A picture decoded from an uncompressed BMP file: 1, 4 or 8 bits per pixel with a palette, or
// 24 or 32 bits per pixel.
class TBitmap : public TGraphic {
    PUBLISHED_CLASS
public:
    TBitmap();
    // A copy or a moved bitmap makes a canvas of its own when asked: a canvas draws into the
    // pixels of the bitmap that made it, and an assigned bitmap keeps its canvas.
    TBitmap(const TBitmap& other);
    TBitmap(TBitmap&& other) noexcept;
    TBitmap& operator=(const TBitmap& other);
    TBitmap& operator=(TBitmap&& other) noexcept;
    ~TBitmap() override;

    // A canvas over the bitmap's pixels, made at the first call.
    TCanvas* Canvas();

    void LoadFromStream(std::span<const std::uint8_t> file) override;

    // The colour that a glyph leaves transparent: that of its bottom-left pixel, or 0 (transparent
    // black) when the bitmap is empty.
    std::uint32_t TransparentColor() const;

private:
    std::unique_ptr<TCanvas> FCanvas;
};

// A button glyph as a form stores it: a 4-byte little-endian size, then the BMP file.
TBitmap ReadGlyphData(std::span<const std::uint8_t> data);
