#include "tools/RudderDrawing.h"

#include "tools/Canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using win::OpaquePixel;

// The picture, and the form rectangle it is stretched to.
constexpr int kWidth = 1235;
constexpr int kHeight = 397;
constexpr double kFormTop = 8;
constexpr double kFormWidth = 753;
constexpr double kFormHeight = 297;

constexpr std::uint32_t kPaper = OpaquePixel(255, 255, 255);
constexpr std::uint32_t kInk = OpaquePixel(24, 24, 24);
constexpr std::uint32_t kTan = OpaquePixel(210, 180, 140);
constexpr std::uint32_t kCream = OpaquePixel(255, 246, 214);
constexpr std::uint32_t kLightBrown = OpaquePixel(218, 168, 108);
constexpr std::uint32_t kDarkBrown = OpaquePixel(96, 60, 28);
constexpr std::uint32_t kEdge = OpaquePixel(120, 82, 42);

constexpr double kLineWidth = 2;
constexpr double kArrowLength = 18;
constexpr double kArrowHalfWidth = 5.5;

// Lines two pixels wide centred on whole pixels stay crisp where they run straight across.
constexpr double kCentreY = 283;       // form y 219.7
constexpr Point kHinge{522, kCentreY}; // form x 318.3
constexpr double kTipX = 950;          // form x 579.2
constexpr double kDeflectionX = 1009;  // form x 615.2
constexpr double kArcRadius = 645;     // the arc runs at form x 683 to 712
constexpr double kLengthOffset = 78;   // of the length dimension from the chord
constexpr double kRudderHalfThickness = 20;
constexpr double kExtensionGap = 8;       // between a feature and its extension line
constexpr double kExtensionOvershoot = 4; // of an extension line beyond its dimension line

// The fixed surface: a symmetric four-digit section profile, cut off before the hinge.
constexpr double kNoseX = 40;
constexpr double kRearX = 499;
constexpr double kSectionChord = 560;
constexpr double kSectionThickness = 0.25;
constexpr double kBlockX = 477; // the dark-brown block fills the rear end from here
constexpr double kBand = 12;    // the tan edge bands
constexpr double kCutOutLeft = 215;
constexpr double kCutOutRight = 395;
constexpr double kCutOutInset = 14; // cream between the bands and the cut-out
constexpr double kCutOutRadius = 10;

double Length(Point v) {
    return std::hypot(v.x, v.y);
}
Point Unit(Point v) {
    return v * (1 / Length(v));
}
// A quarter turn: on screen (y down) from the chord direction towards the top left.
Point Normal(Point v) {
    return {v.y, -v.x};
}

Point FromForm(double x, double y) {
    return {x * kWidth / kFormWidth, (y - kFormTop) * kHeight / kFormHeight};
}

struct Box {
    Point topLeft;
    Point bottomRight;
    bool Contains(Point p) const {
        return p.x >= topLeft.x && p.x <= bottomRight.x && p.y >= topLeft.y && p.y <= bottomRight.y;
    }
};

// A control's form rectangle in picture pixels, with room around it.
Box FieldBox(double left, double top, double width, double height) {
    constexpr double kMargin = 6;
    return {FromForm(left, top) - Point{kMargin, kMargin},
            FromForm(left + width, top + height) + Point{kMargin, kMargin}};
}

constexpr Point kTopRight{kWidth, 0};
const Point kChord = Unit(kTopRight - kHinge);
const Point kTip = kHinge + kChord * ((kTipX - kHinge.x) / kChord.x);

double HalfThickness(double x) {
    const double s = std::clamp((x - kNoseX) / kSectionChord, 0.0, 1.0);
    return 5 * kSectionThickness * kSectionChord *
           (0.2969 * std::sqrt(s) - 0.1260 * s - 0.3516 * s * s + 0.2843 * s * s * s -
            0.1015 * s * s * s * s);
}

double TopY(double x, double inset) {
    return kCentreY - (HalfThickness(x) - inset);
}

// The fixed surface's top edge between two stations, left to right, dense towards the nose.
std::vector<Point> TopEdge(double fromX, double toX) {
    constexpr int kStations = 160;
    std::vector<Point> edge;
    for (int i = 0; i <= kStations; ++i) {
        const double t = static_cast<double>(i) / kStations;
        const double x = fromX + (toX - fromX) * t * t;
        edge.push_back({x, TopY(x, 0)});
    }
    return edge;
}

// A shape symmetric about the centre line, from its upper half drawn left to right.
std::vector<Point> Mirrored(std::vector<Point> upper) {
    const std::size_t count = upper.size();
    for (std::size_t i = count; i-- > 0;) {
        upper.push_back({upper[i].x, 2 * kCentreY - upper[i].y});
    }
    return upper;
}

// A top edge drawn left to right moved down into the shape. The distance stays below the edge's
// smallest radius of curvature, so the result has no loops.
std::vector<Point> Lowered(const std::vector<Point>& edge, double distance) {
    std::vector<Point> lowered;
    for (std::size_t i = 0; i < edge.size(); ++i) {
        const Point along = Unit(edge[std::min(i + 1, edge.size() - 1)] - edge[i == 0 ? 0 : i - 1]);
        lowered.push_back(edge[i] - Normal(along) * distance);
    }
    return lowered;
}

Point Rotate(Point v, double angle) {
    return {v.x * std::cos(angle) - v.y * std::sin(angle),
            v.x * std::sin(angle) + v.y * std::cos(angle)};
}

// An arc about `centre` from one direction to the other, the shorter way round.
void AppendArc(std::vector<Point>& path, Point centre, double radius, Point from, Point to) {
    const double turn = std::atan2(from.x * to.y - from.y * to.x, from.x * to.x + from.y * to.y);
    constexpr int kSteps = 16;
    for (int s = 0; s <= kSteps; ++s) {
        path.push_back(centre + Rotate(from, turn * s / kSteps) * radius);
    }
}

// A corner of the cut-out: a circle one radius in from an upright end, touching the edge.
struct CutOutCorner {
    Point centre;
    Point up; // the edge's direction out of the shape where the circle touches it
};

CutOutCorner CornerAt(double centreX, double inset) {
    const double slope = TopY(centreX + 0.5, inset) - TopY(centreX - 0.5, inset);
    const Point up = Unit(Point{slope, -1});
    const double touchX = centreX + up.x * kCutOutRadius;
    return {{centreX, TopY(touchX, inset) - up.y * kCutOutRadius}, up};
}

// The white cut-out: the inner part of the profile between two stations, with rounded corners
// where its upright ends meet the top and bottom edges.
std::vector<Point> CutOut() {
    constexpr double kInset = kBand + kCutOutInset;
    const CutOutCorner left = CornerAt(kCutOutLeft + kCutOutRadius, kInset);
    const CutOutCorner right = CornerAt(kCutOutRight - kCutOutRadius, kInset);
    std::vector<Point> upper;
    AppendArc(upper, left.centre, kCutOutRadius, {-1, 0}, left.up);
    const double fromX = left.centre.x + left.up.x * kCutOutRadius;
    const double toX = right.centre.x + right.up.x * kCutOutRadius;
    for (double x = fromX + 2; x < toX; x += 2) {
        upper.push_back({x, TopY(x, kInset)});
    }
    AppendArc(upper, right.centre, kCutOutRadius, right.up, {1, 0});
    return Mirrored(upper);
}

void DrawFixedSurface(Canvas& canvas) {
    const std::vector<Point> top = TopEdge(kNoseX, kRearX);
    const std::vector<Point> outline = Mirrored(top);
    canvas.FillPolygon(outline, kTan);
    canvas.FillPolygon(Mirrored(Lowered(top, kBand)), kCream);
    canvas.FillPolygon(CutOut(), kPaper);
    canvas.FillPolygon(Mirrored(TopEdge(kBlockX, kRearX)), kDarkBrown);
    canvas.StrokePolyline(outline, kLineWidth, kEdge, true);
}

void DrawRudder(Canvas& canvas) {
    const Point across = Normal(kChord);
    std::vector<Point> outline;
    constexpr int kSteps = 36; // round nose about the hinge
    for (int s = 0; s <= kSteps; ++s) {
        const double angle = std::numbers::pi * (static_cast<double>(s) / kSteps - 0.5);
        outline.push_back(kHinge + (kChord * -std::cos(angle) + across * std::sin(angle)) *
                                       kRudderHalfThickness);
    }
    outline.push_back(kTip);
    canvas.FillPolygon(outline, kLightBrown);
    canvas.StrokePolyline(outline, kLineWidth, kEdge, true);
}

void DashDotLine(Canvas& canvas, Point from, Point to) {
    constexpr double kPattern[] = {30, 7, 4, 7}; // dash, gap, dot, gap
    const double length = Length(to - from);
    const Point step = Unit(to - from);
    double at = 0;
    for (int k = 0; at < length; k = (k + 1) % 4) {
        if (k % 2 == 0) {
            canvas.StrokeSegment(from + step * at, from + step * std::min(at + kPattern[k], length),
                                 kLineWidth, kInk);
        }
        at += kPattern[k];
    }
}

// The path as points about one pixel apart.
std::vector<Point> Densify(const std::vector<Point>& path) {
    std::vector<Point> dense{path.front()};
    for (std::size_t i = 1; i < path.size(); ++i) {
        const Point from = path[i - 1];
        const int steps = std::max(1, static_cast<int>(std::ceil(Length(path[i] - from))));
        for (int s = 1; s <= steps; ++s) {
            dense.push_back(from + (path[i] - from) * (static_cast<double>(s) / steps));
        }
    }
    return dense;
}

// An arrowhead whose tip is the first of the points, pointing away from the others.
void Arrowhead(Canvas& canvas, const std::vector<Point>& dense) {
    const Point tip = dense.front();
    const Point back = Unit(dense[static_cast<std::size_t>(kArrowLength)] - tip);
    const Point base = tip + back * kArrowLength;
    const Point side = Normal(back) * kArrowHalfWidth;
    canvas.FillPolygon({tip, base + side, base - side}, kInk);
}

// A dimension along the path: arrowheads at both ends, and a gap over every field it meets.
void Dimension(Canvas& canvas, const std::vector<Point>& path, const std::vector<Box>& fields) {
    const std::vector<Point> dense = Densify(path);
    const auto inField = [&](Point p) {
        return std::any_of(fields.begin(), fields.end(),
                           [&](const Box& b) { return b.Contains(p); });
    };
    const auto gapStart = std::find_if(dense.begin(), dense.end(), inField);
    const auto gapEnd = std::find_if(dense.rbegin(), dense.rend(), inField).base();
    // The line stops inside the arrowheads so that their tips stay sharp.
    const auto trim = static_cast<std::ptrdiff_t>(kArrowLength / 2);
    canvas.StrokePolyline({dense.begin() + trim, gapStart}, kLineWidth, kInk, false);
    canvas.StrokePolyline({gapEnd, dense.end() - trim}, kLineWidth, kInk, false);
    Arrowhead(canvas, dense);
    Arrowhead(canvas, {dense.rbegin(), dense.rend()});
}

void DrawLengthDimension(Canvas& canvas) {
    const Point up = Normal(kChord);
    const Point end = up * (kLengthOffset + kExtensionOvershoot);
    canvas.StrokeSegment(kHinge + up * (kRudderHalfThickness + kExtensionGap), kHinge + end,
                         kLineWidth, kInk);
    canvas.StrokeSegment(kTip + up * kExtensionGap, kTip + end, kLineWidth, kInk);
    Dimension(canvas, {kHinge + up * kLengthOffset, kTip + up * kLengthOffset},
              {FieldBox(407, 88, 40, 24), FieldBox(456, 92, 25, 16)}); // EditLaenge, Label3
}

void DrawDeflectionDimension(Canvas& canvas) {
    const double tipY = std::round(kTip.y);
    canvas.StrokeSegment({kTip.x + kExtensionGap, tipY},
                         {kDeflectionX + 2 * kExtensionOvershoot, tipY}, kLineWidth, kInk);
    Dimension(canvas, {{kDeflectionX, kCentreY}, {kDeflectionX, tipY}},
              {FieldBox(592, 144, 42, 24), FieldBox(638, 147, 25, 16)}); // EditAusschlag, Label2
}

void DrawAngleDimension(Canvas& canvas) {
    const double chordAngle = std::atan2(-kChord.y, kChord.x);
    std::vector<Point> arc;
    constexpr int kSteps = 200;
    for (int s = 0; s <= kSteps; ++s) {
        const double angle = chordAngle * s / kSteps;
        arc.push_back(kHinge + Point{std::cos(angle), -std::sin(angle)} * kArcRadius);
    }
    Dimension(canvas, arc,
              {FieldBox(696, 112, 33, 24), FieldBox(734, 112, 7, 20)}); // EditGrad, Label1
}

} // namespace

win::PixelBuffer DrawRudderPicture() {
    Canvas canvas(kWidth, kHeight, kPaper);
    DrawFixedSurface(canvas);
    DrawRudder(canvas);
    DashDotLine(canvas, {0, kCentreY}, {kWidth, kCentreY});
    DashDotLine(canvas, kHinge, kTopRight);
    DrawLengthDimension(canvas);
    DrawDeflectionDimension(canvas);
    DrawAngleDimension(canvas);
    canvas.FillDisc(kHinge, 6, kInk);
    return canvas.Resolve();
}
