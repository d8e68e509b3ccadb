#pragma once

#include "platform/classes/TGraphic.h"

// A picture decoded from an uncompressed BMP file: 1, 4 or 8 bits per pixel with a palette, or
// 24 or 32 bits per pixel.
class TBitmap : public TGraphic {
public:
    void LoadFromStream(std::span<const std::uint8_t> file) override;

    // The colour that a glyph leaves transparent: that of its bottom-left pixel, or 0 (transparent
    // black) when the bitmap is empty.
    std::uint32_t TransparentColor() const;
};

// A button glyph as a form stores it: a 4-byte little-endian size, then the BMP file.
TBitmap ReadGlyphData(std::span<const std::uint8_t> data);
