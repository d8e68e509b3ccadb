/*
 * Rasterises shapes onto a grid kSamples times finer than the output in each direction, then
 * averages it. Discs and strokes are turned into polygons, so FillPolygon is the one place that
 * sets samples. A later shape simply overwrites the samples of an earlier one, so drawing order
 * decides what is on top, and blending at edges happens only in Resolve, which leaves the samples
 * unchanged.
 */
#include "tools/Canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

Canvas::Canvas(int width, int height, std::uint32_t background)
    : FWidth(width), FHeight(height), FSamples(width * kSamples, height * kSamples, background) {}

void Canvas::FillPolygon(const std::vector<Point>& outline, std::uint32_t colour) {
    if (outline.size() < 3) {
        return;
    }
    double top = outline[0].y;
    double bottom = outline[0].y;
    for (const Point& p : outline) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    // Rows are clamped to the grid, as columns are below, so shapes may reach beyond the canvas.
    const int firstRow = std::max(0, static_cast<int>(std::floor(top * kSamples)));
    const int lastRow =
        std::min(FSamples.height - 1, static_cast<int>(std::ceil(bottom * kSamples)));
    std::vector<double> crossings;
    for (int row = firstRow; row <= lastRow; ++row) {
        const double y = (row + 0.5) / kSamples;
        crossings.clear();
        for (std::size_t i = 0; i < outline.size(); ++i) {
            const Point& a = outline[i];
            const Point& b = outline[(i + 1) % outline.size()];
            // Counting one end of an edge but not the other makes a vertex lying exactly on the
            // sample row count consistently, so crossings come in pairs. Horizontal edges never
            // pass, which keeps the division from being by zero.
            if ((a.y <= y) != (b.y <= y)) {
                crossings.push_back(a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x));
            }
        }
        std::sort(crossings.begin(), crossings.end());
        // Each pair bounds a filled span. Crossings at 1.0 and 2.0 fill columns 4 to 7, and a
        // neighbour starting at 2.0 begins at column 8, with neither gap nor overlap.
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // Sample centres inside [left, right).
            const int from =
                std::max(0, static_cast<int>(std::ceil(crossings[i] * kSamples - 0.5)));
            const int to = std::min(FSamples.width,
                                    static_cast<int>(std::ceil(crossings[i + 1] * kSamples - 0.5)));
            for (int column = from; column < to; ++column) {
                FSamples.Set(column, row, colour);
            }
        }
    }
}

void Canvas::FillDisc(Point centre, double radius, std::uint32_t colour) {
    // Corners lie 5 degrees apart on the circle; at radius 6 the sides fall short of it by less
    // than 0.01 pixel.
    constexpr int kCorners = 72;
    std::vector<Point> outline;
    for (int i = 0; i < kCorners; ++i) {
        const double angle = 2 * std::numbers::pi * i / kCorners;
        outline.push_back(
            {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
    }
    FillPolygon(outline, colour);
}

void Canvas::StrokeSegment(Point from, Point to, double width, std::uint32_t colour) {
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    // Without a length there is no direction to take the normal from, so nothing is drawn.
    if (length == 0) {
        return;
    }
    const double nx = -(to.y - from.y) / length * width / 2;
    const double ny = (to.x - from.x) / length * width / 2;
    FillPolygon({{from.x + nx, from.y + ny},
                 {to.x + nx, to.y + ny},
                 {to.x - nx, to.y - ny},
                 {from.x - nx, from.y - ny}},
                colour);
}

void Canvas::StrokePolyline(const std::vector<Point>& points, double width, std::uint32_t colour,
                            bool closed) {
    if (points.size() < 2) {
        return;
    }
    const std::size_t segments = closed ? points.size() : points.size() - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const Point& to = points[(i + 1) % points.size()];
        StrokeSegment(points[i], to, width, colour);
        // Discs fill the notches between strokes. An open path of three points gets one, at the
        // middle point, and keeps its flat ends; a closed path gets one at every point.
        if (closed || i + 1 < segments) {
            FillDisc(to, width / 2, colour);
        }
    }
}

win::PixelBuffer Canvas::Resolve() const {
    win::PixelBuffer out(FWidth, FHeight, 0);
    for (int y = 0; y < FHeight; ++y) {
        for (int x = 0; x < FWidth; ++x) {
            unsigned red = 0;
            unsigned green = 0;
            unsigned blue = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const std::uint32_t sample = FSamples.At(x * kSamples + sx, y * kSamples + sy);
                    red += (sample >> 16) & 0xFF;
                    green += (sample >> 8) & 0xFF;
                    blue += sample & 0xFF;
                }
            }
            constexpr unsigned kCount = kSamples * kSamples;
            // Adding half the count rounds to nearest: eight samples of 255 and eight of 0 sum to
            // 2040, and (2040 + 8) / 16 = 128.
            out.Set(x, y,
                    win::OpaquePixel(static_cast<std::uint8_t>((red + kCount / 2) / kCount),
                                     static_cast<std::uint8_t>((green + kCount / 2) / kCount),
                                     static_cast<std::uint8_t>((blue + kCount / 2) / kCount)));
        }
    }
    return out;
}
