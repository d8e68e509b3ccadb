#include "CalculatorFixture.h"

#include "platform/classes/TImage.h"
#include "platform/win/DeviceContext.h"
#include "platform/win/Geometry.h"
#include "platform/win/UserInput.h"
#include "platform/win/Window.h"

namespace {

constexpr std::uint32_t kWhite = win::OpaquePixel(255, 255, 255);
constexpr std::uint32_t kBlack = win::OpaquePixel(0, 0, 0);

// How light a pixel looks (its luminance, in thousandths of a grey level).
int Brightness(std::uint32_t pixel) {
    return 299 * static_cast<int>((pixel >> 16) & 0xFF) +
           587 * static_cast<int>((pixel >> 8) & 0xFF) + 114 * static_cast<int>(pixel & 0xFF);
}
bool IsInk(std::uint32_t pixel) {
    return Brightness(pixel) < 128 * 1000;
}

TEST_F(CalculatorTest, TheShownWindowHoldsTheStretchedDrawingUnderTheLabels) {
    const win::PixelBuffer* surface = win::GetWindowSurface(Form1->Handle());
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(surface->width, 772);
    ASSERT_EQ(surface->height, 323);
    EXPECT_EQ(win::GetWindowText(Form1->Handle()), "Quintemar-Rechner V.1.0");

    // The form's white below the picture and right of it.
    EXPECT_EQ(surface->At(10, 320), kWhite);
    EXPECT_EQ(surface->At(765, 150), kWhite);
    // The picture, shrunk from 1235 x 397 onto 753 x 297 at 0, 8: each pixel the darkest of
    // the picture's pixels that it covers.
    const win::PixelBuffer& drawing = Form1->Image1->Picture()->Graphic()->Pixels();
    for (auto [x, y] : {std::pair{60, 220}, {300, 220}, {400, 190}}) {
        std::uint32_t darkest = kWhite;
        for (int sy = (y - 8) * 397 / 297; sy < (y - 7) * 397 / 297; ++sy) {
            for (int sx = x * 1235 / 753; sx < (x + 1) * 1235 / 753; ++sx) {
                if (Brightness(drawing.At(sx, sy)) < Brightness(darkest))
                    darkest = drawing.At(sx, sy) | 0xFF000000u;
            }
        }
        EXPECT_EQ(surface->At(x, y), darkest) << x << ", " << y;
    }
    EXPECT_NE(surface->At(60, 220), kWhite); // the fixed surface's fill
    // Label4 over the picture: white behind its headless text boxes (10 x 19 for bold 19).
    EXPECT_EQ(surface->At(16, 8), kWhite);
    EXPECT_EQ(surface->At(16, 8 + 5), kBlack); // "R"
    EXPECT_EQ(surface->At(25, 8 + 5), kWhite); // the gap between two boxes
    EXPECT_EQ(surface->At(26, 8 + 5), kBlack); // "u"
}

TEST_F(CalculatorTest, FieldsAndButtonsAreNativeControlsWithTheirFontsAndGlyph) {
    for (TEdit* field : {Form1->EditLaenge, Form1->EditAusschlag, Form1->EditGrad}) {
        SCOPED_TRACE(field->Name());
        EXPECT_EQ(win::RealGetWindowClass(field->Handle()), "EDIT");
        const std::optional<win::LogFont> font = win::GetWindowFont(field->Handle());
        ASSERT_TRUE(font.has_value());
        EXPECT_EQ(font->height, -13);
        EXPECT_EQ(font->faceName, "MS Sans Serif");
    }
    for (TBitBtn* button : {Form1->Button1, Form1->Button2}) {
        SCOPED_TRACE(button->Name());
        EXPECT_EQ(win::RealGetWindowClass(button->Handle()), "BUTTON");
        const win::PixelBuffer* image = win::GetWindowImage(button->Handle());
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->width, 18);
        EXPECT_EQ(image->height, 18);
        EXPECT_EQ(image->At(0, 0) >> 24, 0u); // the olive background is transparent
    }
}

// The user drags the window's border until its client area has that size.
void DragClientTo(win::SIZE client) {
    const win::HWND form = Form1->Handle();
    const win::RECT outer = win::GetWindowBounds(form);
    const win::SIZE frame = win::GetFrameSize(form);
    ASSERT_TRUE(win::UserBeginDrag(form, win::SC_SIZE + win::WMSZ_BOTTOMRIGHT));
    win::UserDragStep(form, {outer.left, outer.top, outer.left + client.cx + frame.cx,
                             outer.top + client.cy + frame.cy});
    win::UserEndDrag(form);
}

TEST_F(CalculatorTest, TheShrunkDrawingKeepsItsThinLinesAtTheirScaledPlaces) {
    for (win::SIZE client :
         {win::SIZE{508, 212}, win::SIZE{340, 142}, win::SIZE{420, 176}, win::SIZE{600, 251}}) {
        SCOPED_TRACE(client.cx);
        DragClientTo(client);
        win::RECT area;
        win::GetClientRect(Form1->Handle(), &area);
        ASSERT_EQ(area.right, client.cx);
        win::UpdateWindow(Form1->Handle());
        const win::PixelBuffer* surface = win::GetWindowSurface(Form1->Handle());
        ASSERT_NE(surface, nullptr);
        const TImage* image = Form1->Image1;
        // Whether the window shows ink where a picture pixel lands.
        const auto inkAt = [&](int px, int py) {
            return IsInk(surface->At(image->Left() + px * image->Width() / 1235,
                                     image->Top() + py * image->Height() / 397));
        };
        // Picture pixels: the dash-dot centre line at y 283 (ink on 34 of every 48 pixels),
        // the deflection's dimension line at x 1009 and its extension line at the tip's height,
        // y 113, from x 958 to 1017.
        int centre = 0;
        for (int px = 1040; px < 1232; ++px)
            centre += inkAt(px, 283) ? 1 : 0;
        EXPECT_GT(centre, (1232 - 1040) * 6 / 10);
        for (int py = 135; py < 170; ++py)
            EXPECT_TRUE(inkAt(1009, py)) << "dimension line at " << py;
        for (int px = 962; px < 1012; ++px)
            EXPECT_TRUE(inkAt(px, 113)) << "extension line at " << px;
    }
}

} // namespace
