/*
 * Paints forms and controls on the headless host and compares the resulting pixels with expected
 * ones. The fixture's tests first put images and labels on the blue form, then call Shown, which
 * paints everything and hands out the window's surface. Later changes reach that same surface
 * through Repaint. Expected image pixels come from a sampling formula or from StretchedDirectly,
 * which stretches the source in one go. The last two tests need no fixture: one draws through a
 * canvas on a memory context, the other asks the window system what native controls hold.
 */
#include "StretchedDirectly.h"
#include "TestAssets.h"

#include "platform/classes/TBitBtn.h"
#include "platform/classes/TCanvas.h"
#include "platform/classes/TEdit.h"
#include "platform/classes/TForm.h"
#include "platform/classes/TImage.h"
#include "platform/classes/TLabel.h"
#include "platform/win/DeviceContext.h"
#include "platform/win/Geometry.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr std::uint32_t kBlack = win::OpaquePixel(0, 0, 0);
constexpr std::uint32_t kBlue = win::OpaquePixel(0, 0, 255);
constexpr std::uint32_t kOpaque = 0xFF000000u; // what the window surface ORs in

// A form of 200 x 92 client pixels in blue, painted by the window system on the headless host.
class PaintTest : public ::testing::Test {
protected:
    void SetUp() override {
        form_ = std::make_unique<TForm>(nullptr);
        // The frame takes 16 pixels across and 38 down, so these outer bounds leave the 200 x 92
        // client area the tests count on.
        form_->SetBounds(0, 0, 216, 130);
        form_->SetColor(clBlue);
    }

    // Adds a stretched image that holds the tick bitmap. A test that needs another picture loads
    // it over this one afterwards.
    TImage* AddImage(win::RECT bounds) {
        auto* image = new TImage(form_.get());
        image->SetParent(form_.get());
        image->SetBounds(bounds.left, bounds.top, bounds.Width(), bounds.Height());
        image->Picture()->LoadFromData(
            test_assets::StoredPicture("TBitmap", test_assets::TickBmp()));
        image->SetStretch(true);
        return image;
    }

    TLabel* AddLabel(win::RECT bounds, const std::string& caption) {
        auto* label = new TLabel(form_.get());
        label->SetParent(form_.get());
        // Switched off before the bounds and caption are set, so that the label keeps the given
        // bounds instead of fitting its text.
        label->SetAutoSize(false);
        label->SetBounds(bounds.left, bounds.top, bounds.Width(), bounds.Height());
        label->SetCaption(caption);
        return label;
    }

    // Returns the window's own surface, not a copy: a test that keeps the reference sees the
    // result of a later Repaint without asking again. Controls added before the call are part of
    // this first painting.
    const win::PixelBuffer& Shown() {
        form_->Show();
        const win::PixelBuffer* surface = win::GetWindowSurface(form_->Handle());
        EXPECT_NE(surface, nullptr);
        return *surface;
    }

    std::unique_ptr<TForm> form_;
};

TEST_F(PaintTest, TheFormErasesItsClientAreaInItsColour) {
    const win::PixelBuffer& surface = Shown();
    EXPECT_EQ(surface.width, 200);
    EXPECT_EQ(surface.height, 92);
    EXPECT_EQ(surface.At(0, 0), kBlue);
    EXPECT_EQ(surface.At(199, 91), kBlue);
}

TEST_F(PaintTest, AnImageIsStretchedToItsBoundsNearestNeighbour) {
    AddImage({10, 10, 50, 30}); // the 36 x 18 glyph on 40 x 20
    const win::PixelBuffer& surface = Shown();
    win::PixelBuffer glyph;
    {
        TPicture picture;
        picture.LoadFromData(test_assets::StoredPicture("TBitmap", test_assets::TickBmp()));
        glyph = picture.Graphic()->Pixels();
    }
    for (int j = 0; j < 20; ++j) {
        for (int i = 0; i < 40; ++i) {
            // Samples the source at the centre of each target pixel: (i + 1/2) * 36 / 40, kept in
            // whole numbers by doubling. Columns 4 and 5 give 324 / 80 and 396 / 80, so both show
            // source column 4; the last column, 39, gives 2844 / 80 = 35, the last of the glyph.
            const int sx = (2 * i + 1) * 36 / 80;
            const int sy = (2 * j + 1) * 18 / 40;
            ASSERT_EQ(surface.At(10 + i, 10 + j), glyph.At(sx, sy) | 0xFF000000u)
                << "at " << i << ", " << j;
        }
    }
    // The right edge is exclusive: the image fills columns 10 to 49, so 9 and 50 are the nearest
    // pixels still in the form's colour.
    EXPECT_EQ(surface.At(9, 10), kBlue);
    EXPECT_EQ(surface.At(50, 10), kBlue);
}

// Whether the surface shows `expected` with its top-left corner at the origin.
::testing::AssertionResult ShowsAtOrigin(const win::PixelBuffer& surface,
                                         const win::PixelBuffer& expected) {
    // Compares just the area of the expected picture and stops at the first difference. Whatever
    // the surface shows to the right or below is not looked at, so the expected picture must fit
    // on the surface.
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            if (surface.At(x, y) != expected.At(x, y))
                return ::testing::AssertionFailure() << "differs at " << x << ", " << y;
        }
    }
    return ::testing::AssertionSuccess();
}

TEST_F(PaintTest, AResizedImagePaintsWhatStretchingItsPictureAtThePaintWouldDraw) {
    TImage* image = AddImage({0, 0, 10, 10});
    const struct {
        const char* what;
        std::vector<std::uint8_t> picture;
        win::RECT bounds;
    } cases[] = {
        {"shrunk",
         test_assets::StoredPicture("TJPEGImage", test_assets::RudderJpeg()),
         {0, 0, 151, 61}},
        {"shrunk across, enlarged down",
         test_assets::StoredPicture("TBitmap", test_assets::TickBmp()),
         {0, 0, 25, 92}},
        {"enlarged",
         test_assets::StoredPicture("TBitmap", test_assets::TickBmp()),
         {0, 0, 200, 87}},
    };
    const win::PixelBuffer& surface = Shown();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Loaded before the resize, so that SetBounds already works on the new picture. The next
        // test covers the opposite order.
        image->Picture()->LoadFromData(c.picture);
        image->SetBounds(c.bounds.left, c.bounds.top, c.bounds.Width(), c.bounds.Height());
        form_->Repaint();
        EXPECT_TRUE(ShowsAtOrigin(surface,
                                  StretchedDirectly(image->Picture()->Graphic()->Pixels(),
                                                    c.bounds.Width(), c.bounds.Height(), kOpaque)));
    }
}

TEST_F(PaintTest, APictureChangedAfterItsImageWasResizedPaintsAsItIsThen) {
    TImage* image = AddImage({0, 0, 10, 10});
    image->Picture()->LoadFromData(
        test_assets::StoredPicture("TJPEGImage", test_assets::RudderJpeg()));
    const win::PixelBuffer& surface = Shown();

    image->SetBounds(0, 0, 120, 50); // stretches the drawing ahead
    // The stretch prepared for 120 x 50 belongs to the drawing that is replaced here. The size
    // still matches at the paint, so size alone must not decide whether it is used.
    image->Picture()->LoadFromData(test_assets::StoredPicture("TBitmap", test_assets::TickBmp()));
    form_->Repaint();
    EXPECT_TRUE(ShowsAtOrigin(
        surface, StretchedDirectly(image->Picture()->Graphic()->Pixels(), 120, 50, kOpaque)))
        << "another picture";

    image->SetBounds(0, 0, 100, 40); // stretches the tick ahead
    // This time the picture object stays the same and just its pixels change, so the stretched
    // copy is out of date although no other picture was loaded.
    image->Canvas()->Brush()->SetColor(clBlack);
    image->Canvas()->FillRect({0, 0, 36, 9});
    form_->Repaint();
    EXPECT_TRUE(ShowsAtOrigin(
        surface, StretchedDirectly(image->Picture()->Graphic()->Pixels(), 100, 40, kOpaque)))
        << "the same bitmap drawn into";
    // Target pixel (50, 5) samples column 101 * 36 / 200 = 18 and row 11 * 18 / 80 = 2, which lies
    // in the blackened upper half of the tick.
    EXPECT_EQ(surface.At(50, 5), kBlack);
}

TEST_F(PaintTest, ALabelPaintsItsParentsColourThenItsTextClippedToItsBounds) {
    AddImage({0, 0, 200, 92});
    TLabel* label = AddLabel({100, 10, 108, 23}, "abc"); // 8 wide: "a" and three of "b"
    label->Font()->SetColor(clBlack);
    const win::PixelBuffer& surface = Shown();
    // Background: the form's colour over the picture. Headless text: a box per character,
    // 4 pixels wide and from row 2 of the 13 pixel line.
    EXPECT_EQ(surface.At(100, 10), kBlue);
    // A character advances by 5 pixels but its box is 4 wide, so column 104 is the gap between "a"
    // and "b". The box of "b" starts at 105 and is cut off after 107.
    EXPECT_EQ(surface.At(104, 15), kBlue);
    for (int x : {100, 103, 105, 107})
        EXPECT_EQ(surface.At(x, 12), kBlack) << x;
    EXPECT_EQ(surface.At(100, 11), kBlue);
    EXPECT_NE(surface.At(108, 12), kBlack); // the picture again, right of the label
    EXPECT_NE(surface.At(108, 12), kBlue);
}

TEST_F(PaintTest, ATransparentLabelLeavesWhatLiesBelowAndLaterControlsLieOnTop) {
    AddImage({0, 0, 200, 92});
    TLabel* label = AddLabel({0, 0, 20, 13}, " ");
    label->SetTransparent(true);
    TLabel* hidden = AddLabel({40, 0, 60, 13}, "x");
    hidden->Hide();
    AddLabel({60, 0, 80, 13}, " ");
    const win::PixelBuffer& surface = Shown();
    // The three samples lie five pixels in from their label's left edge, past the 4 pixel box of a
    // first character, so they tell about backgrounds and not about text.
    EXPECT_NE(surface.At(5, 5), kBlue);  // the picture through the transparent label
    EXPECT_NE(surface.At(45, 5), kBlue); // nothing of the hidden one
    EXPECT_EQ(surface.At(65, 5), kBlue); // the opaque label over the picture
}

TEST_F(PaintTest, RepaintShowsChangesAtOnce) {
    const win::PixelBuffer& surface = Shown();
    form_->SetColor(clRed);
    form_->Repaint();
    EXPECT_EQ(surface.At(0, 0), win::OpaquePixel(255, 0, 0));
}

TEST(Canvas, FillsDrawsAndWritesThroughItsContext) {
    win::PixelBuffer bits(30, 14, win::OpaquePixel(255, 255, 255));
    TCanvas canvas;
    // The context draws straight into the buffer, so each call can be checked in it at once.
    canvas.SetHandle(win::CreateMemoryDC(&bits));
    canvas.Brush()->SetColor(clRed);
    canvas.FillRect({0, 0, 2, 2});
    EXPECT_EQ(bits.At(1, 1), win::OpaquePixel(255, 0, 0));
    // With a clear brush FillRect must leave the pixels alone, hence the white expected below.
    canvas.Brush()->SetStyle(bsClear);
    canvas.FillRect({2, 0, 4, 2});
    EXPECT_EQ(bits.At(3, 1), win::OpaquePixel(255, 255, 255));
    EXPECT_EQ(canvas.TextExtent("ab"), (win::SIZE{10, 13}));
    canvas.Font()->SetColor(clBlack);
    canvas.TextRect({10, 0, 12, 13}, 10, 0, "a"); // clipped to 2 of its 4 columns
    EXPECT_EQ(bits.At(11, 5), kBlack);
    EXPECT_NE(bits.At(12, 5), kBlack);
    // The test made the context and deletes it itself; the handle is then cleared so that the
    // canvas does not keep a deleted context.
    win::DeleteDC(canvas.Handle());
    canvas.SetHandle(0);
}

TEST(NativeControls, EditsAndButtonsTellTheWindowSystemWhatTheyShow) {
    TForm form(nullptr);
    auto* edit = new TEdit(&form);
    edit->SetParent(&form);
    edit->Font()->SetHeight(-13);
    auto* button = new TBitBtn(&form);
    button->SetParent(&form);
    TBitmap glyph;
    glyph.ReadData(test_assets::StoredGraphic(test_assets::TickBmp()));
    button->SetGlyph(&glyph);
    // Splits the 36 pixel wide glyph into two 18 pixel images side by side, the normal one and the
    // disabled one.
    button->SetNumGlyphs(2);

    EXPECT_EQ(win::RealGetWindowClass(edit->Handle()), "EDIT");
    EXPECT_EQ(win::RealGetWindowClass(button->Handle()), "BUTTON");
    EXPECT_EQ(win::GetWindowFont(edit->Handle()), edit->Font()->ToLogFont());
    // The edit's window exists by now, so this checks that a font change is passed on to it and
    // not just used at its creation.
    edit->Font()->SetHeight(-16);
    EXPECT_EQ(win::GetWindowFont(edit->Handle())->height, -16);

    const win::PixelBuffer* image = win::GetWindowImage(button->Handle());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 18);
    EXPECT_EQ(image->height, 18);
    EXPECT_EQ(image->At(0, 17), 0u); // the olive of the bottom-left pixel is transparent
    // Copied, because the button shows another image once it is disabled and this one is still
    // needed for both comparisons.
    const win::PixelBuffer normal = *image;
    button->SetEnabled(false);
    EXPECT_NE(*win::GetWindowImage(button->Handle()), normal); // the disabled image
    button->SetEnabled(true);
    EXPECT_EQ(*win::GetWindowImage(button->Handle()), normal);
}

} // namespace
