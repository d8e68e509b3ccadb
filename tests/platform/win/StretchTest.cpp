#include "MessageRecorder.h"

#include "platform/win/DeviceContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace win;

namespace {

// The source pixels that destination pixel j stands for along one axis, cut to the source:
// the nearest one when enlarging, the whole run merged into it when shrinking.
struct Run {
    long long first;
    long long end;
};
Run ReferenceRun(long long j, long long sourceExtent, long long destExtent, long long offset,
                 long long sourceSize) {
    Run run;
    if (sourceExtent <= destExtent) {
        run.first = (2 * j + 1) * sourceExtent / (2 * destExtent);
        run.end = run.first + 1;
    } else {
        run.first = j * sourceExtent / destExtent;
        run.end = std::max((j + 1) * sourceExtent / destExtent, run.first + 1);
    }
    return {std::clamp(run.first + offset, 0LL, sourceSize),
            std::clamp(run.end + offset, 0LL, sourceSize)};
}

long long ReferenceBrightness(std::uint32_t pixel) {
    return 299 * ((pixel >> 16) & 0xFF) + 587 * ((pixel >> 8) & 0xFF) + 114 * (pixel & 0xFF);
}

struct Block {
    int x, y, cx, cy;
};

// Every destination pixel in reach, one at a time: the darkest of its source pixels, the first
// of equally dark ones in reading order (or the one pixel when neither axis shrinks).
PixelBuffer ReferenceStretch(const PixelBuffer& source, Block from, PixelBuffer target, Block to,
                             std::uint32_t alpha) {
    for (int dy = std::max(to.y, 0); dy < std::min(to.y + to.cy, target.height); ++dy) {
        const Run rows = ReferenceRun(dy - to.y, from.cy, to.cy, from.y, source.height);
        for (int dx = std::max(to.x, 0); dx < std::min(to.x + to.cx, target.width); ++dx) {
            const Run cols = ReferenceRun(dx - to.x, from.cx, to.cx, from.x, source.width);
            if (rows.first >= rows.end || cols.first >= cols.end)
                continue;
            long long darkest = std::numeric_limits<long long>::max();
            std::uint32_t pixel = 0;
            for (long long y = rows.first; y < rows.end; ++y) {
                for (long long x = cols.first; x < cols.end; ++x) {
                    const std::uint32_t candidate =
                        source.At(static_cast<int>(x), static_cast<int>(y));
                    if (ReferenceBrightness(candidate) < darkest) {
                        darkest = ReferenceBrightness(candidate);
                        pixel = candidate;
                    }
                }
            }
            target.Set(dx, dy, pixel | alpha);
        }
    }
    return target;
}

// A picture of few colours, many of them equally dark: black in three alphas, and a green and a
// purple of one brightness, on white and grey. Which of equally dark pixels wins shows.
PixelBuffer TiedPicture(int width, int height, unsigned seed) {
    constexpr std::array<std::uint32_t, 7> kColours = {0xFFFFFFFF,
                                                       0xFFFFFFFF,
                                                       0xFFC0C0C0,
                                                       0xFF000000,
                                                       0x00000000,
                                                       0x80000000,
                                                       OpaquePixel(0, 157, 0)};
    constexpr std::uint32_t kPurple = OpaquePixel(211, 0, 255); // as dark as the green
    std::mt19937 random(seed);
    PixelBuffer picture(width, height, 0);
    for (std::uint32_t& pixel : picture.pixels) {
        const std::size_t pick = random() % (kColours.size() + 1);
        pixel = pick < kColours.size() ? kColours[pick] : kPurple;
    }
    return picture;
}

// The first pixel where two buffers differ, for a readable failure.
std::string FirstDifference(const PixelBuffer& actual, const PixelBuffer& expected) {
    if (actual.width != expected.width || actual.height != expected.height)
        return "sizes differ";
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            if (actual.At(x, y) != expected.At(x, y))
                return "at " + std::to_string(x) + "," + std::to_string(y) + ": " +
                       std::to_string(actual.At(x, y)) + " instead of " +
                       std::to_string(expected.At(x, y));
        }
    }
    return "same";
}

struct StretchCase {
    int sourceWidth, sourceHeight;
    Block from;
    int targetWidth, targetHeight;
    Block to;
};

// The whole source onto the whole target.
StretchCase Whole(int sourceWidth, int sourceHeight, int width, int height) {
    return {sourceWidth, sourceHeight, {0, 0, sourceWidth, sourceHeight},
            width,       height,       {0, 0, width, height}};
}

const StretchCase kCases[] = {
    Whole(1, 1, 1, 1),
    Whole(1, 1, 5, 3),
    Whole(5, 3, 1, 1),
    Whole(7, 5, 3, 2),
    Whole(7, 5, 3, 9), // shrinks across, enlarges down
    Whole(5, 7, 9, 3), // enlarges across, shrinks down
    Whole(13, 11, 5, 4),
    Whole(3, 2, 7, 5),
    Whole(8, 6, 4, 3), // even ratios: runs of two
    Whole(1235, 397, 354, 259),
    Whole(1235, 397, 508, 212),
    Whole(1235, 397, 340, 142),
    Whole(1235, 397, 617, 198),
    Whole(1235, 397, 1236, 398),
    Whole(1235, 397, 2470, 794),
    Whole(1235, 397, 2000, 150),
    Whole(1235, 397, 400, 900),
    // A source block reaching past the source's edges, a target block past the target's.
    {40, 30, {-7, -3, 55, 41}, 20, 17, {-4, -2, 25, 19}},
    {40, 30, {30, 20, 25, 25}, 30, 30, {3, 5, 11, 40}},
    {40, 30, {5, 4, 9, 7}, 30, 30, {12, 3, 30, 20}},
    {40, 30, {-50, 0, 20, 30}, 10, 10, {0, 0, 10, 10}}, // wholly outside: nothing drawn
};

TEST(StretchTest, EveryPixelAsDrawnOneAtATime) {
    unsigned seed = 1;
    for (const StretchCase& c : kCases) {
        const std::string name = std::to_string(c.from.cx) + "x" + std::to_string(c.from.cy) +
                                 " -> " + std::to_string(c.to.cx) + "x" + std::to_string(c.to.cy) +
                                 " at " + std::to_string(c.to.x) + "," + std::to_string(c.to.y);
        SCOPED_TRACE(name);
        const PixelBuffer source = TiedPicture(c.sourceWidth, c.sourceHeight, seed++);
        const PixelBuffer untouched(c.targetWidth, c.targetHeight, 0x12345678);
        const PixelBuffer expected = ReferenceStretch(source, c.from, untouched, c.to, 0);
        PixelBuffer target = untouched;
        HDC dc = CreateMemoryDC(&target);
        EXPECT_EQ(StretchDIBits(dc, c.to.x, c.to.y, c.to.cx, c.to.cy, c.from.x, c.from.y, c.from.cx,
                                c.from.cy, source, SRCCOPY),
                  c.from.cy);
        DeleteDC(dc);
        EXPECT_TRUE(target == expected) << FirstDifference(target, expected);
    }
}

TEST(StretchTest, AShrunkPictureInAWindowStaysOpaque) {
    RecordedWindow window(WS_CAPTION | WS_THICKFRAME, {0, 0, 116, 80});
    HDC dc = GetDC(window.hwnd);
    const PixelBuffer source = TiedPicture(61, 43, 7);
    const PixelBuffer& surface = *GetWindowSurface(window.hwnd);
    const PixelBuffer expected =
        ReferenceStretch(source, {0, 0, 61, 43}, surface, {2, 3, 20, 17}, 0xFF000000);
    StretchDIBits(dc, 2, 3, 20, 17, 0, 0, 61, 43, source, SRCCOPY);
    EXPECT_TRUE(surface == expected) << FirstDifference(surface, expected);
    ReleaseDC(window.hwnd, dc);
}

} // namespace
