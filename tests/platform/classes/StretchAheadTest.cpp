/*
 * Checks that a stretch made before it is needed equals one made at the paint, and that it is
 * handed out just for the picture and size last started. Start takes a shared picture and a size;
 * Stretched returns the result, or null when the request does not match.
 */
#include "platform/classes/StretchAhead.h"

#include "StretchedDirectly.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace {

// A picture of 97 x 61 pixels of every brightness, in no order: each merged run has its own
// darkest pixel.
std::shared_ptr<const win::PixelBuffer> Noise() {
    auto picture = std::make_shared<win::PixelBuffer>(97, 61, 0);
    // The fixed seed makes each call return equal pixels in a new buffer, which lets a test tell
    // equal content from the same picture.
    std::mt19937 random(7);
    for (std::uint32_t& pixel : picture->pixels)
        pixel = random() | 0xFF000000u;
    return picture;
}

} // namespace

TEST(StretchAheadTest, MakesWhatStretchingAtThePaintWouldDraw) {
    const auto picture = Noise();
    const struct {
        int width;
        // Covers shrinking and enlarging both ways, mixed directions, a single pixel, and sizes
        // that keep the width or the height.
        int height;
    } sizes[] = {{40, 20}, {1, 1}, {300, 200}, {30, 150}, {97, 70}, {96, 61}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        StretchAhead ahead;
        ahead.Start(picture, size.width, size.height);
        const win::PixelBuffer* stretched = ahead.Stretched(*picture, size.width, size.height);
        ASSERT_NE(stretched, nullptr);
        EXPECT_TRUE(*stretched == StretchedDirectly(*picture, size.width, size.height, 0));
    }
}

TEST(StretchAheadTest, HoldsOnlyTheLastSizeOfThePixelsItWasGiven) {
    const auto picture = Noise();
    const auto other = Noise();
    StretchAhead ahead;
    EXPECT_EQ(ahead.Stretched(*picture, 40, 20), nullptr) << "nothing started";
    ahead.Start(picture, 40, 20);
    ahead.Start(picture, 50, 300); // while the first may still be made
    EXPECT_EQ(ahead.Stretched(*picture, 40, 20), nullptr);
    EXPECT_EQ(ahead.Stretched(*other, 50, 300), nullptr) << "equal pixels, another picture";
    const win::PixelBuffer* stretched = ahead.Stretched(*picture, 50, 300);
    ASSERT_NE(stretched, nullptr);
    EXPECT_TRUE(*stretched == StretchedDirectly(*picture, 50, 300, 0));
    // Comparing the pointers shows that the finished buffer was not made again.
    ahead.Start(picture, 50, 300); // made already: kept
    EXPECT_EQ(ahead.Stretched(*picture, 50, 300), stretched);
}
