/*
 * Checks how an elastic component paints a picture behind a form's controls: stretched to the
 * outer form size for a client-aligned image, otherwise in tiles that overlap by one pixel.
 * Pattern pictures and a marker colour for unpainted buffers show by the pixels which picture
 * pixel landed where. The fixture owns the form, and the owner given to an image decides when that
 * image is freed. A derived fixture puts a recording window procedure on an MDI client window
 * before the component is made, so that it sees what the component passes on.
 */
#include "elastic/ElastFrm.h"

#include "platform/classes/TImage.h"
#include "platform/rtl/Exception.h"
#include "platform/win/DeviceContext.h"
#include "platform/win/Geometry.h"
#include "tests/platform/classes/TestAssets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr char kNotABitmap[] = "Ein Bild kann nur geändert werden, wenn es ein Bitmap enthält";
// An unusual reply, so a result of 42 shows that the recorder answered and not the component.
constexpr win::LRESULT kPreviousResult = 42;

// Every picture pixel differs from every other of a picture up to 4096 x 4096.
std::uint32_t PicturePixel(int x, int y) {
    // The low bytes of x and y fill the first two parts, and their next four bits share the third:
    // (300, 2) gives 44, 2 and 0x10.
    return win::OpaquePixel(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                            static_cast<std::uint8_t>((x >> 8) << 4 | (y >> 8)));
}
// Never a picture pixel: its blue part would need a picture wider than 4096.
constexpr std::uint32_t kUnpainted = win::OpaquePixel(1, 2, 0xFF);

// A 24-bit BMP file of PicturePixel colours; rows bottom up, each padded to 4 bytes.
std::vector<std::uint8_t> PatternBmp(int width, int height) {
    // Rounds the row up to a multiple of 4 bytes: a width of 30 needs 90 bytes and gets 92, a
    // width of 100 needs exactly 300.
    const int stride = (3 * width + 3) / 4 * 4;
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(stride) * height);
    for (int y = 0; y < height; ++y) {
        // In a picture 50 rows high, y = 0 goes to stored row 49. The padding bytes keep the zeros
        // the vector was filled with.
        std::uint8_t* row = rows.data() + static_cast<std::size_t>(height - 1 - y) * stride;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = PicturePixel(x, y);
            // BMP stores blue, green, red, so the low byte of the pixel value goes first.
            row[3 * x] = static_cast<std::uint8_t>(p);
            row[3 * x + 1] = static_cast<std::uint8_t>(p >> 8);
            row[3 * x + 2] = static_cast<std::uint8_t>(p >> 16);
        }
    }
    return test_assets::MakeBmp(24, width, height, {}, rows);
}

// The defaulted comparison lets a whole recorded sequence be checked against the sent one.
struct PassedOn {
    win::HWND hwnd;
    win::UINT msg;
    win::WPARAM wParam;
    win::LPARAM lParam;
    bool operator==(const PassedOn&) const = default;
};

// A form with an elastic component; paints go to a memory context of a given size.
class BackgroundPictureTest : public ::testing::Test {
protected:
    BackgroundPictureTest() { form->SetBounds(10, 20, 400, 300); }

    // Kept out of the constructor, because the MDI fixture must hook its client window first. The
    // form owns the component.
    void MakeElastic() { elastic = new TElasticForm(form.get()); }

    // The owner frees the image, so a test passes another form to end the image's life at a chosen
    // moment.
    TImage* AddImage(TComponent* owner, int width, int height) {
        auto* image = new TImage(owner);
        // A width of 0 leaves the picture empty, which the erase tests need.
        if (width > 0)
            image->Picture()->LoadFromData(
                test_assets::StoredPicture("TBitmap", PatternBmp(width, height)));
        return image;
    }
    TImage* AddJpegImage() {
        auto* image = new TImage(form.get());
        image->Picture()->LoadFromData(
            test_assets::StoredPicture("TJPEGImage", test_assets::RudderJpeg()));
        return image;
    }

    void SetClientSize(int width, int height) {
        form->SetClientWidth(width);
        form->SetClientHeight(height);
    }

    // The pixels of a context of that size after `paint` drew on it.
    template <class Paint> win::PixelBuffer PaintedWith(int width, int height, Paint paint) {
        // Whatever paint leaves out keeps this colour, so gaps show up in the checks.
        win::PixelBuffer pixels(width, height, kUnpainted);
        win::HDC dc = win::CreateMemoryDC(&pixels);
        try {
            paint(dc);
        } catch (...) {
            // The context is released on a throw too, and the exception goes on to the test.
            win::DeleteDC(dc);
            throw;
        }
        win::DeleteDC(dc);
        return pixels;
    }
    win::PixelBuffer Painted(int width, int height) {
        return PaintedWith(width, height, [this](win::HDC dc) { elastic->PaintBackground(dc); });
    }

    // Every pixel of the area shows the tile that was drawn last over it: tiles step by one
    // pixel less than the picture, so a pixel shows picture pixel (x mod step, y mod step).
    static void ExpectTiled(const win::PixelBuffer& pixels, int pictureWidth, int pictureHeight) {
        // The lower bound of 1 keeps the modulo below defined for a picture 1 pixel wide or high,
        // where the step would be 0. With 100 pixels the step is 99, so x = 98 shows column 98 and
        // x = 99 shows column 0 again.
        const int stepX = std::max(pictureWidth - 1, 1);
        const int stepY = std::max(pictureHeight - 1, 1);
        int wrong = 0;
        for (int y = 0; y < pixels.height; ++y) {
            for (int x = 0; x < pixels.width; ++x) {
                // Counts every wrong pixel but prints three at most, so a shifted picture does not
                // flood the log.
                if (pixels.At(x, y) != PicturePixel(x % stepX, y % stepY) && ++wrong <= 3)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") " << std::hex
                                  << pixels.At(x, y);
            }
        }
        EXPECT_EQ(wrong, 0);
    }

    static bool Untouched(const win::PixelBuffer& pixels) {
        return std::ranges::all_of(pixels.pixels, [](std::uint32_t p) { return p == kUnpainted; });
    }

    std::vector<PassedOn> passedOn; // before the form: its windows may still call the recorder
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    // Null until MakeElastic runs; the form deletes the component unless a test does so first.
    TElasticForm* elastic = nullptr;
};

TEST_F(BackgroundPictureTest, AssigningHidesEachImageAndNilOnlyClearsTheReference) {
    MakeElastic();
    TImage* first = AddImage(form.get(), 4, 4);
    TImage* second = AddImage(form.get(), 4, 4);

    elastic->WriteBkGrndImage(first);
    EXPECT_TRUE(elastic->FHasBkImage);
    EXPECT_EQ(elastic->BkGrndImage(), first);
    EXPECT_FALSE(first->Visible());

    elastic->WriteBkGrndImage(second);
    EXPECT_TRUE(elastic->FHasBkImage);
    EXPECT_EQ(elastic->BkGrndImage(), second);
    EXPECT_FALSE(second->Visible());
    EXPECT_FALSE(first->Visible());

    // Clearing does not show the image again: second stays hidden, as first did when it was
    // replaced.
    elastic->WriteBkGrndImage(nullptr);
    EXPECT_FALSE(elastic->FHasBkImage);
    EXPECT_EQ(elastic->BkGrndImage(), nullptr);
    EXPECT_FALSE(second->Visible());
}

TEST_F(BackgroundPictureTest, ClientAlignedPictureIsStretchedOnceToTheOuterFormSize) {
    form->SetBounds(0, 0, 788, 361);
    MakeElastic();
    TImage* image = AddImage(form.get(), 100, 50);
    image->SetParent(form.get());
    image->SetAlign(alClient);
    elastic->WriteBkGrndImage(image);
    // The outer size must differ from the client size, or the pixels below could not tell which of
    // the two the picture was scaled to.
    ASSERT_LT(form->ClientWidth(), 788);

    const win::PixelBuffer pixels = Painted(788, 361);
    EXPECT_EQ(pixels.At(0, 0), PicturePixel(0, 0));
    // The middle of 788 x 361 shows the middle of the 100 x 50 picture.
    EXPECT_EQ(pixels.At(394, 180), PicturePixel(50, 25));
    // The corner beyond the client area holds the picture's corner: scaled to the outer size.
    EXPECT_EQ(pixels.At(787, 360), PicturePixel(99, 49));
}

TEST_F(BackgroundPictureTest, TilesOverlapByOnePixelRowAfterRow) {
    MakeElastic();
    SetClientSize(300, 120);
    elastic->WriteBkGrndImage(AddImage(form.get(), 100, 50));

    const win::PixelBuffer pixels = Painted(300, 120);
    // Tiles start at x = 0, 99, 198 and y = 0, 49, 98; a later tile covers its neighbour's edge.
    for (int x : {0, 99, 198})
        for (int y : {0, 49, 98})
            EXPECT_EQ(pixels.At(x, y), PicturePixel(0, 0)) << x << ", " << y;
    // The last pixel before the next tiles, which start at 99 and 49, still comes from the first
    // tile.
    EXPECT_EQ(pixels.At(98, 48), PicturePixel(98, 48));
    // The last tile starts at (198, 98), so this is picture pixel 296 - 198 = 98 and 119 - 98 =
    // 21.
    EXPECT_EQ(pixels.At(296, 119), PicturePixel(98, 21));
}

struct TileCase {
    int pictureWidth, pictureHeight, clientWidth, clientHeight;
};

class BackgroundTilesTest : public BackgroundPictureTest,
                            public ::testing::WithParamInterface<TileCase> {};

// Narrow, low and 1-pixel pictures cover the whole client area too; a larger picture is drawn
// once, unscaled.
TEST_P(BackgroundTilesTest, TilesCoverTheWholeClientArea) {
    const TileCase c = GetParam();
    MakeElastic();
    SetClientSize(c.clientWidth, c.clientHeight);
    elastic->WriteBkGrndImage(AddImage(form.get(), c.pictureWidth, c.pictureHeight));

    ExpectTiled(Painted(c.clientWidth, c.clientHeight), c.pictureWidth, c.pictureHeight);
}

// A height of 2 gives a step of 1, so every row shows picture row 0; the 1-pixel sizes use the
// step's lower bound. The 400 x 300 picture exceeds its area, so the expected coordinates never
// wrap.
INSTANTIATE_TEST_SUITE_P(Pictures, BackgroundTilesTest,
                         ::testing::Values(TileCase{100, 50, 300, 200}, TileCase{16, 16, 800, 120},
                                           TileCase{300, 2, 250, 160}, TileCase{1, 1, 40, 30},
                                           TileCase{2, 1, 25, 9}, TileCase{400, 300, 300, 200}));

TEST_F(BackgroundPictureTest, NonBitmapPictureRaisesBeforeAnythingIsPainted) {
    MakeElastic();
    TImage* image = AddJpegImage();
    elastic->WriteBkGrndImage(image);
    EXPECT_TRUE(elastic->FHasBkImage);
    EXPECT_FALSE(image->Visible());

    // The buffer is made here and not by PaintedWith, whose buffer is lost when the paint throws;
    // it is needed afterwards to see that nothing was drawn.
    win::PixelBuffer pixels(50, 50, kUnpainted);
    win::HDC dc = win::CreateMemoryDC(&pixels);
    try {
        elastic->PaintBackground(dc);
        ADD_FAILURE() << "no EInvalidOperation";
    } catch (const EInvalidOperation& e) {
        EXPECT_EQ(e.Message(), kNotABitmap);
    }
    win::DeleteDC(dc);
    EXPECT_TRUE(Untouched(pixels));
}

TEST_F(BackgroundPictureTest, FreedImageIsNoLongerUsed) {
    MakeElastic();
    auto otherForm = std::make_unique<TForm>(nullptr);
    TImage* kept = AddImage(form.get(), 4, 4);
    TImage* freedFirst = AddImage(otherForm.get(), 4, 4);
    // Assigned, replaced and assigned again: after that sequence the component must still learn
    // that the image is freed.
    elastic->WriteBkGrndImage(freedFirst);
    elastic->WriteBkGrndImage(kept);
    elastic->WriteBkGrndImage(freedFirst);

    // Frees freedFirst through its owner while it is the current image.
    otherForm.reset();
    EXPECT_EQ(elastic->BkGrndImage(), nullptr);
    EXPECT_FALSE(elastic->FHasBkImage);
    EXPECT_TRUE(Untouched(Painted(20, 20)));

    // An image freed after it was replaced leaves the current one alone.
    TImage* current = AddImage(form.get(), 4, 4);
    elastic->WriteBkGrndImage(kept);
    elastic->WriteBkGrndImage(current);
    delete kept;
    EXPECT_EQ(elastic->BkGrndImage(), current);
    EXPECT_TRUE(elastic->FHasBkImage);
}

// The component goes first here and the image later. There is no expectation to fail; a stale link
// would show as a crash or a sanitizer report.
TEST_F(BackgroundPictureTest, ImageOutlivingTheComponentIsNotTiedToIt) {
    auto otherForm = std::make_unique<TForm>(nullptr);
    MakeElastic();
    elastic->WriteBkGrndImage(AddImage(otherForm.get(), 4, 4));
    delete elastic;
    otherForm.reset(); // would tell the freed component under the address sanitizer
}

// An MDI parent form whose client window's procedure, before the component took it over,
// records what reaches it.
class MDIClientHookTest : public BackgroundPictureTest {
protected:
    MDIClientHookTest() {
        // The order matters: the style has to be set before the handle brings the client window,
        // the recorder goes onto that window, and the component made afterwards takes over on top
        // of the recorder.
        form->SetFormStyle(fsMDIForm);
        form->HandleNeeded();
        client = form->ClientHandle();
        win::SetWindowLongA(
            client, win::GWL_WNDPROC,
            win::MakeWindowProc([this](win::HWND h, win::UINT m, win::WPARAM w, win::LPARAM l) {
                passedOn.push_back({h, m, w, l});
                return kPreviousResult;
            }));
        MakeElastic();
        SetClientSize(260, 140);
        passedOn.clear(); // the client window followed the form's size
    }

    // WM_ERASEBKGND carries the device context in wParam.
    win::LRESULT Erase(win::HDC dc) { return win::SendMessage(client, win::WM_ERASEBKGND, dc); }
    // The buffer takes the client window's own size, so a window that did not follow the form
    // shows in the width. The reply leaves through the reference because the buffer is the return
    // value.
    win::PixelBuffer ErasedClient(win::LRESULT& result) {
        win::RECT r;
        win::GetClientRect(client, &r);
        return PaintedWith(r.right, r.bottom, [&](win::HDC dc) { result = Erase(dc); });
    }

    win::HWND client = 0;
};

TEST_F(MDIClientHookTest, EraseWithPicturePaintsTheClientWindowAndStopsThere) {
    elastic->WriteBkGrndImage(AddImage(form.get(), 30, 20));
    // Neither 0 nor 42, so either of those must have come from the message.
    win::LRESULT result = -1;
    const win::PixelBuffer pixels = ErasedClient(result);

    EXPECT_EQ(pixels.width, 260);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(passedOn.empty());
    ExpectTiled(pixels, 30, 20);
}

TEST_F(MDIClientHookTest, EraseWithoutPaintablePictureIsPassedOn) {
    const auto expectPassedOn = [this](const char* what) {
        passedOn.clear();
        win::LRESULT result = -1;
        EXPECT_TRUE(Untouched(ErasedClient(result))) << what;
        EXPECT_EQ(result, kPreviousResult) << what;
        // A failed ASSERT leaves the lambda before passedOn[0] is read from an empty list; the
        // test itself goes on.
        ASSERT_EQ(passedOn.size(), 1u) << what;
        EXPECT_EQ(passedOn[0].hwnd, client) << what;
        EXPECT_EQ(passedOn[0].msg, win::WM_ERASEBKGND) << what;
    };
    expectPassedOn("no picture");
    elastic->WriteBkGrndImage(AddImage(form.get(), 0, 0));
    expectPassedOn("an empty picture");
}

TEST_F(MDIClientHookTest, OtherMessagesArePassedOnUnchanged) {
    elastic->WriteBkGrndImage(AddImage(form.get(), 30, 20));
    // The parameters need not make sense to the window, they have to arrive as they were sent.
    const std::vector<PassedOn> sent = {{client, win::WM_PAINT, 0, 0},
                                        {client, win::WM_SIZE, 0, win::MAKELPARAM(120, 80)},
                                        {client, win::WM_MOVE, 3, win::MAKELPARAM(7, 9)}};
    passedOn.clear();
    for (const PassedOn& m : sent)
        EXPECT_EQ(win::SendMessage(m.hwnd, m.msg, m.wParam, m.lParam), kPreviousResult);
    EXPECT_EQ(passedOn, sent);
}

TEST_F(MDIClientHookTest, NonBitmapPictureRaisesOutOfTheEraseAndIsNotPassedOn) {
    elastic->WriteBkGrndImage(AddJpegImage());
    win::PixelBuffer pixels(10, 10, kUnpainted);
    win::HDC dc = win::CreateMemoryDC(&pixels);
    // The exception passes through SendMessage to the caller. EXPECT_THROW catches it, so the
    // context is still released below.
    EXPECT_THROW(Erase(dc), EInvalidOperation);
    win::DeleteDC(dc);
    EXPECT_TRUE(passedOn.empty());
    EXPECT_TRUE(Untouched(pixels));
}

} // namespace
