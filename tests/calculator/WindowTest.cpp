#include "CalculatorFixture.h"

#include "platform/win/DeviceContext.h"
#include "platform/win/Window.h"

namespace {

constexpr std::uint32_t kWhite = win::OpaquePixel(255, 255, 255);
constexpr std::uint32_t kBlack = win::OpaquePixel(0, 0, 0);

TEST_F(CalculatorTest, TheShownWindowHoldsTheStretchedDrawingUnderTheLabels) {
    const win::PixelBuffer* surface = win::GetWindowSurface(Form1->Handle());
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(surface->width, 772);
    ASSERT_EQ(surface->height, 323);
    EXPECT_EQ(win::GetWindowText(Form1->Handle()), "Quintemar-Rechner V.1.0");

    // The form's white below the picture and right of it.
    EXPECT_EQ(surface->At(10, 320), kWhite);
    EXPECT_EQ(surface->At(765, 150), kWhite);
    // The picture, stretched from 1235 x 397 onto 753 x 297 at 0, 8.
    const win::PixelBuffer& drawing = Form1->Image1->Picture()->Graphic()->Pixels();
    for (auto [x, y] : {std::pair{60, 220}, {300, 220}, {400, 190}}) {
        const int sx = (2 * x + 1) * 1235 / (2 * 753);
        const int sy = (2 * (y - 8) + 1) * 397 / (2 * 297);
        EXPECT_EQ(surface->At(x, y), drawing.At(sx, sy) | 0xFF000000u) << x << ", " << y;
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

} // namespace
