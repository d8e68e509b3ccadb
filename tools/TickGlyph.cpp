#include "tools/TickGlyph.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSide = 18;

double DistanceToSegment(double x, double y, double ax, double ay, double bx, double by) {
    const double dx = bx - ax;
    const double dy = by - ay;
    const double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}

// A short stroke down to the right, then a long one up to the right.
bool InTick(int x, int y) {
    const double cx = x + 0.5;
    const double cy = y + 0.5;
    return std::min(DistanceToSegment(cx, cy, 3.5, 9.0, 7.0, 12.5),
                    DistanceToSegment(cx, cy, 7.0, 12.5, 14.5, 4.5)) <= 1.6;
}

VgaColour NormalPixel(int x, int y) {
    if (!InTick(x, y)) {
        return kOlive;
    }
    if (!InTick(x, y - 1)) {
        return kLime;
    }
    return InTick(x, y + 1) ? kGreen : kNavy;
}

// Embossed: a white copy one pixel down and right under a grey one.
VgaColour DisabledPixel(int x, int y) {
    if (InTick(x, y)) {
        return kGrey;
    }
    return InTick(x - 1, y - 1) ? kWhite : kOlive;
}

} // namespace

Vga16Image DrawTickGlyph() {
    Vga16Image glyph{2 * kSide, kSide, {}};
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            glyph.colours.push_back(NormalPixel(x, y));
        }
        for (int x = 0; x < kSide; ++x) {
            glyph.colours.push_back(DisabledPixel(x, y));
        }
    }
    return glyph;
}
