/*
 * Checks that TPicture builds the right graphic from stored form data and that data it refuses
 * leaves the previous graphic alone. The stored form is a length byte, the class name, the size of
 * the graphic and then the graphic file itself. Good data is compared with the same file loaded
 * directly into the graphic class; bad data comes from a table in which each entry breaks one step
 * of that layout.
 */
#include "platform/classes/TPicture.h"

#include "platform/classes/TJPEGImage.h"
#include "tests/platform/classes/TestAssets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using test_assets::RudderJpeg;
using test_assets::StoredGraphic;
using test_assets::StoredPicture;
using test_assets::TickBmp;

TEST(TPicture, StartsEmpty) {
    const TPicture picture;
    EXPECT_EQ(picture.Graphic(), nullptr);
    EXPECT_EQ(picture.Bitmap(), nullptr);
    EXPECT_EQ(picture.Width(), 0);
    EXPECT_EQ(picture.Height(), 0);
}

TEST(TPicture, LoadsAStoredJpegImage) {
    TJPEGImage direct;
    direct.LoadFromStream(RudderJpeg());

    TPicture picture;
    picture.LoadFromData(StoredPicture("TJPEGImage", RudderJpeg()));
    ASSERT_NE(picture.Graphic(), nullptr);
    EXPECT_EQ(picture.Bitmap(), nullptr);
    EXPECT_EQ(picture.Width(), 1235);
    EXPECT_EQ(picture.Height(), 397);
    // The directly loaded image is the reference, so this shows that the wrapping neither shifts
    // nor drops any bytes of the file.
    EXPECT_EQ(picture.Graphic()->Pixels(), direct.Pixels());
}

TEST(TPicture, LoadsAStoredBitmapAndReplacesTheOldGraphic) {
    TBitmap direct;
    direct.LoadFromStream(TickBmp());

    TPicture picture;
    picture.LoadFromData(StoredPicture("TJPEGImage", RudderJpeg()));
    picture.LoadFromData(StoredPicture("TBitmap", TickBmp()));
    ASSERT_NE(picture.Bitmap(), nullptr);
    // Both accessors give the same object; Bitmap() is null when the graphic is of another class,
    // as in the JPEG test.
    EXPECT_EQ(picture.Bitmap(), picture.Graphic());
    EXPECT_EQ(picture.Width(), 36);
    EXPECT_EQ(picture.Height(), 18);
    EXPECT_EQ(picture.Bitmap()->Pixels(), direct.Pixels());
}

struct BadData {
    const char* name;
    std::vector<std::uint8_t> data;
    const char* message;
    friend void PrintTo(const BadData& c, std::ostream* out) { *out << c.name; }
};

// Works on its own copy of the data. The caller must not drop more bytes than there are.
std::vector<std::uint8_t> Truncated(std::vector<std::uint8_t> data, std::size_t drop) {
    // erase, not resize: GCC 12 with the sanitizers warns of a resize it cannot prove to shrink
    data.erase(data.end() - static_cast<std::ptrdiff_t>(drop), data.end());
    return data;
}

std::vector<std::uint8_t> WithSizeOffByOne(std::vector<std::uint8_t> data) {
    // data[0] is the length of the name, so for "TBitmap" the name fills bytes 1 to 7 and the size
    // starts at byte 8.
    ++data[1 + data[0]]; // the lowest byte of the graphic's size
    return data;
}

class TPictureBadData : public testing::TestWithParam<BadData> {};

TEST_P(TPictureBadData, RaisesAndKeepsThePreviousGraphic) {
    TPicture picture;
    picture.LoadFromData(StoredPicture("TBitmap", TickBmp()));
    // Comparing this address afterwards shows that the very same object stayed, not an equal one
    // loaded again.
    const TGraphic* before = picture.Graphic();
    try {
        picture.LoadFromData(GetParam().data);
        FAIL() << "no exception";
    } catch (const EInvalidGraphic& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr(GetParam().message));
    }
    EXPECT_EQ(picture.Graphic(), before);
    EXPECT_EQ(picture.Width(), 36);
}

// The entries follow the order of parsing: class name, known class, size, then the file.
// "NameLongerThanData" promises ten letters and has two. The last two entries have a correct
// frame, so the refusal has to come from the graphic class, whose message must get through.
INSTANTIATE_TEST_SUITE_P(
    Stored, TPictureBadData,
    testing::Values(BadData{"Empty", {}, "no complete class name"},
                    BadData{"NameLongerThanData", {10, 'T', 'B'}, "no complete class name"},
                    BadData{"UnknownClass", StoredPicture("TPortableImage", TickBmp()),
                            "Unknown picture class 'TPortableImage'"},
                    BadData{"ClassNameOnly", {7, 'T', 'B', 'i', 't', 'm', 'a', 'p'}, "no size"},
                    BadData{"GraphicTruncated", Truncated(StoredPicture("TBitmap", TickBmp()), 1),
                            "but its size says"},
                    BadData{"SizeDisagrees", WithSizeOffByOne(StoredPicture("TBitmap", TickBmp())),
                            "but its size says"},
                    BadData{"WrongClassForTheFile", StoredPicture("TJPEGImage", TickBmp()),
                            "Not a JPEG file"},
                    BadData{"BadFile", StoredPicture("TBitmap", std::vector<std::uint8_t>(60, 0)),
                            "Bitmap image is not valid"}),
    [](const testing::TestParamInfo<BadData>& info) { return info.param.name; });

} // namespace
