/*
 * Decodes one stored drawing with TJPEGImage and checks its pixels, then damages copies of the
 * same file and checks that each load is refused. The pixel tests think in form coordinates, which
 * PictureX and PictureY scale to picture pixels, and they share one picture that is loaded per
 * suite. The damage tests start from an image that already holds the good file, so a refused load
 * can be seen to leave the old width in place.
 */
#include "platform/classes/TJPEGImage.h"

#include "tests/platform/classes/TestAssets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using test_assets::RudderJpeg;

// The picture is stretched to the form rectangle (0, 8, 753, 297).
constexpr int kPictureWidth = 1235;
constexpr int kPictureHeight = 397;
// The cast cuts down to a whole column: form x 318 gives 318 * 1235 / 753 = 521.55, so column 521.
int PictureX(double formX) {
    return static_cast<int>(formX * kPictureWidth / 753);
}
// The top edge of 8 must come off before scaling: form y 220 gives 212 * 397 / 297 = 283.4, so row
// 283.
int PictureY(double formY) {
    return static_cast<int>((formY - 8) * kPictureHeight / 297);
}

// The weakest channel decides, so a pixel is bright only when all three are high; pure red has
// brightness 0.
int Brightness(std::uint32_t pixel) {
    return std::min({(pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF});
}
// Here the strongest channel decides, so a saturated colour does not pass as dark ink.
bool IsDark(std::uint32_t pixel) {
    return std::max({(pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF}) < 80;
}

class RudderPicture : public testing::Test {
protected:
    // gtest calls this once per suite, and so again for RudderPictureUnder, which inherits it. The
    // tests only read the shared picture.
    static void SetUpTestSuite() { picture.LoadFromStream(RudderJpeg()); }
    static TJPEGImage picture;
};
TJPEGImage RudderPicture::picture;

TEST_F(RudderPicture, IsTheDrawingOnWhite) {
    ASSERT_EQ(picture.Width(), kPictureWidth);
    ASSERT_EQ(picture.Height(), kPictureHeight);
    EXPECT_GT(Brightness(picture.Pixels().At(0, 0)), 245);
    EXPECT_GT(Brightness(picture.Pixels().At(0, kPictureHeight - 1)), 245);
    // The hinge, a dark dot on the centre line at form (318, 220).
    EXPECT_TRUE(IsDark(picture.Pixels().At(PictureX(318), PictureY(220))));
}

TEST_F(RudderPicture, CentreLineIsDashedAcrossTheWholeWidth) {
    const int y = PictureY(220);
    int dark = 0;
    int light = 0;
    for (int x = 0; x < kPictureWidth; ++x) {
        const std::uint32_t pixel = picture.Pixels().At(x, y);
        // A pixel between the two limits, such as a mid grey of 128, raises neither count.
        dark += IsDark(pixel);
        light += Brightness(pixel) > 200;
    }
    // The limits come to 411 and 123 of 1235 pixels. Needing both rules out a solid line as well
    // as a missing one.
    EXPECT_GT(dark, kPictureWidth / 3);
    EXPECT_GT(light, kPictureWidth / 10);
}

struct FormRect {
    const char* control;
    int left, top, width, height;
    friend void PrintTo(const FormRect& r, std::ostream* out) { *out << r.control; }
};

class RudderPictureUnder : public RudderPicture, public testing::WithParamInterface<FormRect> {};

// The fields sit in the gaps of the dimension lines, and the labels on empty paper.
TEST_P(RudderPictureUnder, ControlIsPlainPaper) {
    const FormRect& r = GetParam();
    int darkest = 255;
    // A control may reach below the picture: Label5 ends at form y 309, which scales to row 402,
    // so the loop has to stop at 397.
    for (int y = PictureY(r.top); y < std::min(kPictureHeight, PictureY(r.top + r.height)); ++y) {
        // Button2 passes the right edge in the same way: form x 756 scales to column 1239.
        for (int x = PictureX(r.left); x < std::min(kPictureWidth, PictureX(r.left + r.width));
             ++x) {
            darkest = std::min(darkest, Brightness(picture.Pixels().At(x, y)));
        }
    }
    EXPECT_GT(darkest, 200) << r.control;
}

// The control name also becomes the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Controls, RudderPictureUnder,
    testing::Values(FormRect{"EditLaenge", 407, 88, 40, 24}, FormRect{"Label3", 456, 92, 25, 16},
                    FormRect{"EditAusschlag", 592, 144, 42, 24},
                    FormRect{"Label2", 638, 147, 25, 16}, FormRect{"Button1", 637, 172, 25, 25},
                    FormRect{"EditGrad", 696, 112, 33, 24}, FormRect{"Label1", 734, 112, 7, 20},
                    FormRect{"Button2", 731, 140, 25, 24}, FormRect{"Label4", 16, 8, 610, 24},
                    FormRect{"Label5", 168, 296, 117, 13}, FormRect{"Label6", 312, 296, 88, 13}),
    [](const testing::TestParamInfo<FormRect>& info) { return info.param.control; });

// Where libjpeg finds a fault, the load raises with its message and keeps the old picture.
class TJPEGImageCorrupt : public testing::Test {
protected:
    void ExpectRejected(const std::vector<std::uint8_t>& file, const char* reason) {
        try {
            image.LoadFromStream(file);
            FAIL() << "no exception";
        } catch (const EInvalidGraphic& error) {
            EXPECT_THAT(error.what(), testing::StartsWith("JPEG image is not valid: "));
            EXPECT_THAT(error.what(), testing::HasSubstr(reason));
        }
        EXPECT_EQ(image.Width(), kPictureWidth);
    }
    void SetUp() override { image.LoadFromStream(original); }

    // The offset of the first marker FF <code>.
    std::size_t Marker(std::uint8_t code) const {
        const std::uint8_t marker[] = {0xFF, code};
        // Without a match the search ends at original.end(), so the result is the file size and
        // not a usable offset.
        return static_cast<std::size_t>(
            std::search(original.begin(), original.end(), std::begin(marker), std::end(marker)) -
            original.begin());
    }

    const std::vector<std::uint8_t> original = RudderJpeg();
    TJPEGImage image;
};

TEST_F(TJPEGImageCorrupt, EmptyData) {
    ExpectRejected({}, "no data");
}

TEST_F(TJPEGImageCorrupt, NotAJpegFile) {
    ExpectRejected(test_assets::TickBmp(), "Not a JPEG file");
}

TEST_F(TJPEGImageCorrupt, TruncatedAnywhere) {
    const std::size_t scan = Marker(0xDA);
    // The cuts fall inside the first marker, after it, in the headers, right before the scan,
    // inside the scan, and two bytes before the end.
    for (const std::size_t length : {std::size_t{1}, std::size_t{2}, std::size_t{20}, scan,
                                     scan + 40, original.size() / 2, original.size() - 2}) {
        SCOPED_TRACE(length);
        ExpectRejected({original.begin(), original.begin() + static_cast<std::ptrdiff_t>(length)},
                       "");
    }
}

TEST_F(TJPEGImageCorrupt, ZeroHeightInTheFrameHeader) {
    std::vector<std::uint8_t> file = original;
    const std::size_t frame = Marker(0xC0);
    file[frame + 5] = 0; // the height follows the marker, the length and the precision
    file[frame + 6] = 0;
    ExpectRejected(file, "Empty JPEG image");
}

TEST_F(TJPEGImageCorrupt, MarkerInsideTheScan) {
    std::vector<std::uint8_t> file = original;
    const std::size_t middle = original.size() / 2;
    file[middle] = 0xFF;
    file[middle + 1] = 0xD9; // the end of the image, far too early
    // libjpeg treats this as a warning and would go on decoding, so the loader has to raise on
    // warnings too.
    ExpectRejected(file, "Corrupt JPEG data");
}

TEST_F(TJPEGImageCorrupt, HugeFrameSize) {
    std::vector<std::uint8_t> file = original;
    const std::size_t frame = Marker(0xC0);
    // The height is at offset 5 and the width at 7, high byte first. Together they ask for about
    // 4.26 billion pixels, more than a 32-bit int can count.
    for (const std::size_t at : {frame + 5, frame + 7}) {
        file[at] = 0xFF; // 65280 x 65280, below libjpeg's own limit
        file[at + 1] = 0x00;
    }
    ExpectRejected(file, "too large");
}

} // namespace
