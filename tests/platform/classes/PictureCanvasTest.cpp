/*
 * Checks that drawing on an image's canvas changes the pixels of the bitmap in its picture, and
 * that a picture without a bitmap raises EInvalidOperation instead. Each test starts with an empty
 * image from the fixture and loads what it needs. Pixels are read back through the bitmap, not
 * through the canvas.
 */
#include "platform/classes/TCanvas.h"
#include "platform/classes/TImage.h"
#include "platform/rtl/Exception.h"
#include "platform/win/DeviceContext.h"
#include "tests/platform/classes/TestAssets.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using test_assets::StoredPicture;

constexpr win::COLORREF kRed = win::RGB(255, 0, 0);

class PictureCanvasTest : public ::testing::Test {
protected:
    std::unique_ptr<TImage> image = std::make_unique<TImage>(nullptr);
};

TEST_F(PictureCanvasTest, BitmapCanvasDrawsIntoTheBitmapsPixels) {
    image->Picture()->LoadFromData(StoredPicture("TBitmap", test_assets::TickBmp()));
    TCanvas* canvas = image->Canvas();
    ASSERT_NE(canvas->Handle(), 0u);
    EXPECT_EQ(image->Canvas(), canvas); // made once

    // Right and bottom are exclusive: columns 1 and 2 of rows 2 and 3 are filled, so (2, 3) is the
    // last red pixel.
    win::FillRect(canvas->Handle(), {1, 2, 3, 4}, kRed);
    const win::PixelBuffer& pixels = image->Picture()->Bitmap()->Pixels();
    EXPECT_EQ(pixels.At(2, 3), win::ColorRefToPixel(kRed));
    EXPECT_NE(pixels.At(0, 0), win::ColorRefToPixel(kRed));
}

TEST_F(PictureCanvasTest, CopyOfABitmapDrawsIntoItsOwnPixels) {
    image->Picture()->LoadFromData(StoredPicture("TBitmap", test_assets::TickBmp()));
    TBitmap* original = image->Picture()->Bitmap();
    const std::uint32_t before = original->Pixels().At(0, 0);
    // Makes the original's canvas before the copy is taken. A copy that took over this canvas
    // would draw into the original's pixels.
    original->Canvas();

    TBitmap copy(*original);
    win::FillRect(copy.Canvas()->Handle(), {0, 0, 1, 1}, kRed);
    EXPECT_EQ(copy.Pixels().At(0, 0), win::ColorRefToPixel(kRed));
    EXPECT_EQ(original->Pixels().At(0, 0), before);
}

TEST_F(PictureCanvasTest, PictureWithoutBitmapHasNoCanvas) {
    const auto expectRaises = [this](const char* what) {
        try {
            image->Canvas();
            ADD_FAILURE() << what << ": no EInvalidOperation";
        } catch (const EInvalidOperation& e) {
            EXPECT_EQ(e.Message(), "Ein Bild kann nur geändert werden, wenn es ein Bitmap enthält")
                << what;
        }
    };
    expectRaises("empty picture");
    image->Picture()->LoadFromData(StoredPicture("TJPEGImage", test_assets::RudderJpeg()));
    expectRaises("JPEG picture");
}

} // namespace
