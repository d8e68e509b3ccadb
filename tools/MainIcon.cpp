#include "tools/MainIcon.h"

#include "tools/SegmentDistance.h"
#include "tools/TickShape.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSide = 32;

// The rudder: a wedge from a round nose about the hinge to a pointed tip up to the right.
constexpr double kHingeX = 6.5;
constexpr double kHingeY = 19.5;
constexpr double kTipX = 29.5;
constexpr double kTipY = 5.5;
constexpr double kNoseRadius = 4.2;

bool InRudder(double x, double y) {
    // How far along the chord the point lies, 0 at the hinge and 1 at the tip.
    const double along = std::clamp(std::hypot(x - kHingeX, y - kHingeY) /
                                        std::hypot(kTipX - kHingeX, kTipY - kHingeY),
                                    0.0, 1.0);
    return DistanceToSegment(x, y, kHingeX, kHingeY, kTipX, kTipY) <=
           kNoseRadius * (1 - along) + 0.4;
}

// The buttons' tick, in the lower right.
constexpr TickShape kTick{14.0, 22.0, 19.0, 27.5, 29.0, 14.5, 2.3};

bool OnCentreLine(int x, int y) {
    return y == 19 && x % 6 != 4; // dashes with short gaps
}

VgaColour IconPixel(int x, int y) {
    if (kTick.Contains(x, y))
        return kTick.ColourAt(x, y);
    const double cx = x + 0.5;
    const double cy = y + 0.5;
    if (std::hypot(cx - kHingeX, cy - kHingeY) <= 1.6)
        return kBlack; // the hinge
    if (InRudder(cx, cy)) {
        const bool edge = !InRudder(cx - 1, cy) || !InRudder(cx + 1, cy) || !InRudder(cx, cy - 1) ||
                          !InRudder(cx, cy + 1);
        return edge ? kMaroon : kOlive;
    }
    if (OnCentreLine(x, y))
        return kBlack;
    return kMainIconTransparent;
}

} // namespace

Vga16Image DrawMainIcon() {
    Vga16Image icon{kSide, kSide, {}};
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x)
            icon.colours.push_back(IconPixel(x, y));
    }
    return icon;
}
