/*
 * Decodes bitmap files held in memory and checks sizes, pixels, the transparent colour and the
 * refusal of damaged files. The real tick asset serves as a sample with known colours, while
 * MakeBmp builds tiny files for each supported pixel format. Damaged files are made by changing
 * one thing in a valid tick, so that each refusal has a single cause. The last tests read the form
 * in which a glyph is stored, where a size precedes the file.
 */
#include "platform/classes/TBitmap.h"

#include "tests/platform/classes/TestAssets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

using test_assets::MakeBmp;
using test_assets::StoredGraphic;
using test_assets::TickBmp;
using win::OpaquePixel;

constexpr std::uint32_t kOlive = OpaquePixel(128, 128, 0);
constexpr std::uint32_t kGreen = OpaquePixel(0, 128, 0);
constexpr std::uint32_t kLime = OpaquePixel(0, 255, 0);
constexpr std::uint32_t kNavy = OpaquePixel(0, 0, 128);
constexpr std::uint32_t kGrey = OpaquePixel(128, 128, 128);
constexpr std::uint32_t kWhite = OpaquePixel(255, 255, 255);

// Returns a copy, so a result taken before a load can be compared with the bitmap after it.
std::vector<std::uint32_t> AllPixels(const TBitmap& bitmap) {
    return bitmap.Pixels().pixels;
}

TEST(TBitmapTick, IsTwo18PixelImagesInThe16ColourPalette) {
    TBitmap tick;
    tick.LoadFromStream(TickBmp());
    ASSERT_EQ(tick.Width(), 36);
    ASSERT_EQ(tick.Height(), 18);
    // The transparent colour is that of the bottom-left pixel, which is background in the tick.
    EXPECT_EQ(tick.TransparentColor(), kOlive);

    std::set<std::uint32_t> normal;
    std::set<std::uint32_t> disabled;
    for (int y = 0; y < 18; ++y) {
        // One pass reads both images: the normal one in columns 0 to 17 and, 18 further right, the
        // disabled one.
        for (int x = 0; x < 18; ++x) {
            normal.insert(tick.Pixels().At(x, y));
            disabled.insert(tick.Pixels().At(18 + x, y));
        }
    }
    EXPECT_EQ(normal, (std::set{kOlive, kGreen, kLime, kNavy}));
    EXPECT_EQ(disabled, (std::set{kOlive, kGrey, kWhite}));
}

TEST(TBitmapTick, BrightEdgeAboveDarkBodyAboveBlueEdge) {
    TBitmap tick;
    tick.LoadFromStream(TickBmp());
    // Down any column through the normal tick, the colours come in this order.
    for (int x = 0; x < 18; ++x) {
        std::vector<std::uint32_t> column;
        for (int y = 0; y < 18; ++y) {
            const std::uint32_t pixel = tick.Pixels().At(x, y);
            // Drops the background and collapses runs, so a column of olive, lime, lime, green,
            // navy becomes lime, green, navy. Its first and last entries are then the upper and
            // lower edge.
            if (pixel != kOlive && (column.empty() || column.back() != pixel)) {
                column.push_back(pixel);
            }
        }
        // Columns that show nothing but background have no edges to check.
        if (!column.empty()) {
            EXPECT_EQ(column.front(), kLime) << "column " << x;
            EXPECT_EQ(column.back(), kNavy) << "column " << x;
        }
    }
}

// One stored form of the test picture. The rows are given byte for byte as in the file, with the
// padding that fills each row to a multiple of four bytes.
struct DecodeCase {
    const char* name;
    int bitCount;
    int height; // negative: top row stored first
    std::vector<std::uint32_t> palette;
    std::vector<std::uint8_t> rows;
    // Lets a failing test print the case's name instead of its raw bytes.
    friend void PrintTo(const DecodeCase& c, std::ostream* out) { *out << c.name; }
};

// Every case is the same 3 x 2 picture: top row red, green, blue; bottom row white, black, grey.
class TBitmapDecode : public testing::TestWithParam<DecodeCase> {};

TEST_P(TBitmapDecode, GivesThePictureRowsTopFirst) {
    const DecodeCase& c = GetParam();
    TBitmap bitmap;
    bitmap.LoadFromStream(MakeBmp(c.bitCount, 3, c.height, c.palette, c.rows));
    const std::vector<std::uint32_t> expected{OpaquePixel(255, 0, 0), OpaquePixel(0, 255, 0),
                                              OpaquePixel(0, 0, 255), OpaquePixel(255, 255, 255),
                                              OpaquePixel(0, 0, 0),   OpaquePixel(128, 128, 128)};
    ASSERT_EQ(bitmap.Width(), 3);
    ASSERT_EQ(bitmap.Height(), 2);
    EXPECT_EQ(AllPixels(bitmap), expected);
    // White is the bottom-left pixel of the picture. Getting it for both row orders shows that the
    // colour is taken after the rows are put in place, not from the first stored pixel.
    EXPECT_EQ(bitmap.TransparentColor(), OpaquePixel(255, 255, 255));
}

// Listed in the order of the picture's pixels, so indices 0 to 2 are the top row and 3 to 5 the
// bottom row.
const std::vector<std::uint32_t> kSixColours{0xFF0000, 0x00FF00, 0x0000FF,
                                             0xFFFFFF, 0x000000, 0x808080};

// Colours are stored blue, green, red, so 0, 0, 0xFF is red. With a positive height the bottom row
// comes first: in Bits8 the bytes 3, 4, 5 are white, black and grey, and the 0 after them is
// padding. In Bits4 the same row is 0x34, 0x50, whose last nibble is unused. The 9 in each pixel
// of Bits32 must not show up in the result, which is expected to be opaque.
INSTANTIATE_TEST_SUITE_P(
    Formats, TBitmapDecode,
    testing::Values(
        DecodeCase{"Bits24BottomUp", 24, 2, {}, {0xFF, 0xFF, 0xFF, 0, 0,    0,
                                                 0x80, 0x80, 0x80, 0, 0,    0, // padded to 12
                                                 0,    0,    0xFF, 0, 0xFF, 0,
                                                 0xFF, 0,    0,    0, 0,    0}},
        DecodeCase{"Bits24TopDown", 24, -2, {}, {0, 0, 0xFF, 0,    0xFF, 0,    0xFF, 0,
                                                 0, 0, 0,    0,    0xFF, 0xFF, 0xFF, 0,
                                                 0, 0, 0x80, 0x80, 0x80, 0,    0,    0}},
        DecodeCase{"Bits32", 32, 2, {}, {0xFF, 0xFF, 0xFF, 9, 0, 0,    0, 9, 0x80, 0x80, 0x80, 9,
                                         0,    0,    0xFF, 9, 0, 0xFF, 0, 9, 0xFF, 0,    0,    9}},
        DecodeCase{"Bits8", 8, 2, kSixColours, {3, 4, 5, 0, 0, 1, 2, 0}},
        DecodeCase{
            "Bits4HighNibbleFirst", 4, 2, kSixColours, {0x34, 0x50, 0, 0, 0x01, 0x20, 0, 0}}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return info.param.name; });

// The 1-bit case has only two colours, so it gets a picture of its own.
TEST(TBitmapDecodeBits1, ReadsTheLeftmostPixelFromTheHighBit) {
    TBitmap bitmap;
    // The top three bits are 0, 1, 1 and give black, white, white. Read from the low end they
    // would all be 0, and the row would be black.
    bitmap.LoadFromStream(MakeBmp(1, 3, 1, {0x000000, 0xFFFFFF}, {0b0110'0000, 0, 0, 0}));
    EXPECT_EQ(AllPixels(bitmap), (std::vector{OpaquePixel(0, 0, 0), OpaquePixel(255, 255, 255),
                                              OpaquePixel(255, 255, 255)}));
}

// A single change to a valid tick file, made in place, and a part of the message that must name
// the cause.
struct CorruptCase {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> corrupt;
    const char* reason;
    friend void PrintTo(const CorruptCase& c, std::ostream* out) { *out << c.name; }
};

// Overwrites four bytes in little-endian order without growing the file, so 0xFFFFFFF0 is stored
// as F0 FF FF FF. All four positions must already exist.
void Put32(std::vector<std::uint8_t>& file, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        file[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

class TBitmapCorrupt : public testing::TestWithParam<CorruptCase> {};

TEST_P(TBitmapCorrupt, RaisesAndKeepsThePreviousPicture) {
    TBitmap bitmap;
    // Loads a valid picture first, so that a failed load has something it could destroy.
    bitmap.LoadFromStream(TickBmp());
    const std::vector<std::uint32_t> before = AllPixels(bitmap);
    std::vector<std::uint8_t> file = TickBmp();
    GetParam().corrupt(file);
    try {
        bitmap.LoadFromStream(file);
        FAIL() << "no exception";
    } catch (const EInvalidGraphic& error) {
        EXPECT_THAT(error.what(), testing::StartsWith("Bitmap image is not valid: "));
        // Checking the reason makes sure that the file was refused for the intended damage and not
        // by some other check.
        EXPECT_THAT(error.what(), testing::HasSubstr(GetParam().reason));
    }
    EXPECT_EQ(AllPixels(bitmap), before);
}

// The offsets count from the start of the file, whose info header begins at 14. SmallestHeight is
// -2147483648, which has no positive counterpart in 32 bits and so cannot be turned into a row
// count. The huge sizes must end as "truncated", which needs a size calculation that does not wrap
// around. PaletteTooLarge asks for 17 entries where 4-bit pixels can address 16, and
// IndexBeyondPalette leaves two entries for pixels that use more. Offset 20 for the pixels lies
// within the headers.
INSTANTIATE_TEST_SUITE_P(
    Files, TBitmapCorrupt,
    testing::Values(
        CorruptCase{"Empty", [](auto& f) { f.clear(); }, "too short"},
        CorruptCase{"NoSignature", [](auto& f) { f[0] = 'X'; }, "signature"},
        CorruptCase{"CoreHeader", [](auto& f) { Put32(f, 14, 12); }, "info header"},
        CorruptCase{"HeaderBeyondFile", [](auto& f) { Put32(f, 14, 4000); }, "truncated"},
        CorruptCase{"ZeroWidth", [](auto& f) { Put32(f, 18, 0); }, "bad size"},
        CorruptCase{"NegativeWidth", [](auto& f) { Put32(f, 18, 0xFFFFFFF0); }, "bad size"},
        CorruptCase{"ZeroHeight", [](auto& f) { Put32(f, 22, 0); }, "bad size"},
        CorruptCase{"SmallestHeight", [](auto& f) { Put32(f, 22, 0x80000000); }, "bad size"},
        CorruptCase{"HugeWidth", [](auto& f) { Put32(f, 18, 0x7FFFFFFF); }, "truncated"},
        CorruptCase{"HugeHeight", [](auto& f) { Put32(f, 22, 0x7FFFFFFF); }, "truncated"},
        CorruptCase{"TwoPlanes", [](auto& f) { f[26] = 2; }, "plane"},
        CorruptCase{"SixteenBits", [](auto& f) { f[28] = 16; }, "16 bits"},
        CorruptCase{"RunLengthCoded", [](auto& f) { Put32(f, 30, 2); }, "compressed"},
        CorruptCase{"PaletteTooLarge", [](auto& f) { Put32(f, 46, 17); }, "palette entries"},
        CorruptCase{"IndexBeyondPalette", [](auto& f) { Put32(f, 46, 2); }, "beyond a palette"},
        CorruptCase{"PixelsInHeaders", [](auto& f) { Put32(f, 10, 20); }, "overlaps"},
        CorruptCase{"PixelsBeyondFile", [](auto& f) { Put32(f, 10, 0xFFFFFFF0); }, "truncated"},
        CorruptCase{"LastByteMissing", [](auto& f) { f.pop_back(); }, "truncated"}),
    [](const testing::TestParamInfo<CorruptCase>& info) { return info.param.name; });

TEST(TBitmapCorruptPrefix, EveryTruncationOfTheTickRaises) {
    const std::vector<std::uint8_t> file = TickBmp();
    // Runs from no bytes to all but the last one, so a cut in any header, the palette or the
    // pixels must raise and never read past the end.
    for (std::size_t length = 0; length < file.size(); ++length) {
        TBitmap bitmap;
        EXPECT_THROW(bitmap.LoadFromStream(std::span(file).first(length)), EInvalidGraphic)
            << length << " bytes";
    }
}

TEST(TBitmapEmpty, HasNoSizeAndTransparentBlack) {
    const TBitmap bitmap;
    EXPECT_TRUE(bitmap.Empty());
    EXPECT_EQ(bitmap.Width(), 0);
    EXPECT_EQ(bitmap.Height(), 0);
    EXPECT_EQ(bitmap.TransparentColor(), 0u);
}

TEST(ReadGlyphData, ReadsTheSizeThenTheFile) {
    TBitmap direct;
    direct.LoadFromStream(TickBmp());
    const TBitmap glyph = ReadGlyphData(StoredGraphic(TickBmp()));
    EXPECT_EQ(glyph.Pixels(), direct.Pixels());
}

TEST(ReadGlyphData, RaisesWhenTheSizeDisagreesWithTheData) {
    std::vector<std::uint8_t> data = StoredGraphic(TickBmp());
    // Keeps the data at its right length, since the next line makes the other one a byte too long.
    // The shortened spans below are taken from this copy.
    const std::vector<std::uint8_t> exact = data;
    data.push_back(0);
    EXPECT_THROW(ReadGlyphData(data), EInvalidGraphic);
    EXPECT_THROW(ReadGlyphData(std::span(exact).first(exact.size() - 1)), EInvalidGraphic);
    EXPECT_THROW(ReadGlyphData(std::span(exact).first(3)), EInvalidGraphic);
}

} // namespace
