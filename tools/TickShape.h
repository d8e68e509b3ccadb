#pragma once

#include "tools/SegmentDistance.h"
#include "tools/Vga16Image.h"

#include <algorithm>

// A tick: a short stroke down to the right from the start to the corner, then a long one up to
// the right to the end, each `halfWidth` thick on either side, in pixel coordinates.
struct TickShape {
    double startX, startY, cornerX, cornerY, endX, endY, halfWidth;

    bool Contains(int x, int y) const {
        const double cx = x + 0.5;
        const double cy = y + 0.5;
        return std::min(DistanceToSegment(cx, cy, startX, startY, cornerX, cornerY),
                        DistanceToSegment(cx, cy, cornerX, cornerY, endX, endY)) <= halfWidth;
    }
    // The colour of a pixel inside it: bright green along its upper edge, dark blue along its
    // lower one, dark green between.
    VgaColour ColourAt(int x, int y) const {
        if (!Contains(x, y - 1))
            return kLime;
        return Contains(x, y + 1) ? kGreen : kNavy;
    }
};
