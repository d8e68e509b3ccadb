/*
 * Samples one tick shape twice, in colour and embossed, appending pixels row by row.
 */
#include "tools/TickGlyph.h"

#include "tools/TickShape.h"

namespace {

constexpr int kSide = 18;

constexpr TickShape kTick{3.5, 9.0, 7.0, 12.5, 14.5, 4.5, 1.6};

VgaColour NormalPixel(int x, int y) {
    return kTick.Contains(x, y) ? kTick.ColourAt(x, y) : kOlive;
}

// Embossed: a white copy one pixel down and right under a grey one.
VgaColour DisabledPixel(int x, int y) {
    if (kTick.Contains(x, y)) {
        return kGrey;
    }
    // Reached only outside the grey tick, so grey wins overlaps: (7, 14) is outside but (6, 13)
    // inside, giving white.
    return kTick.Contains(x - 1, y - 1) ? kWhite : kOlive;
}

} // namespace

Vga16Image DrawTickGlyph() {
    Vga16Image glyph{2 * kSide, kSide, {}};
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            glyph.colours.push_back(NormalPixel(x, y));
        }
        // Completes the same row, as row-major storage needs 36 pixels before the next y.
        for (int x = 0; x < kSide; ++x) {
            glyph.colours.push_back(DisabledPixel(x, y));
        }
    }
    return glyph;
}
