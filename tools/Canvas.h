#pragma once

#include "platform/win/PixelBuffer.h"

#include <cstdint>
#include <vector>

struct Point {
    double x = 0;
    double y = 0;
};

inline Point operator+(Point a, Point b) {
    return {a.x + b.x, a.y + b.y};
}
inline Point operator-(Point a, Point b) {
    return {a.x - b.x, a.y - b.y};
}
inline Point operator*(Point a, double factor) {
    return {a.x * factor, a.y * factor};
}

// Draws filled shapes at several samples per pixel and averages them down, so edges come out
// anti-aliased without any per-shape coverage arithmetic. Coordinates are in output pixels.
class Canvas {
public:
    Canvas(int width, int height, std::uint32_t background);

    // Even-odd fill of a closed outline.
    void FillPolygon(const std::vector<Point>& outline, std::uint32_t colour);
    void FillDisc(Point centre, double radius, std::uint32_t colour);
    // A straight stroke with flat ends.
    void StrokeSegment(Point from, Point to, double width, std::uint32_t colour);
    // Connected strokes with round joins.
    void StrokePolyline(const std::vector<Point>& points, double width, std::uint32_t colour,
                        bool closed);

    // The drawing averaged down to one value per output pixel.
    win::PixelBuffer Resolve() const;

private:
    static constexpr int kSamples = 4; // per pixel in each direction
    int FWidth;
    int FHeight;
    win::PixelBuffer FSamples;
};
