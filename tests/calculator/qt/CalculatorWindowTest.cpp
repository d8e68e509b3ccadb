// Form1 on the real display (Qt's offscreen platform): what the user sees and does.

#include "tests/calculator/qt/CalculatorWindowFixture.h"

#include "calculator/Unit1.h"
#include "platform/classes/TApplication.h"
#include "platform/host/qt/QtDisplay.h"
#include "platform/host/qt/QtHost.h"
#include "platform/rtl/DecimalSeparator.h"
#include "platform/win/DeviceContext.h"
#include "platform/win/Focus.h"
#include "platform/win/Geometry.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/ScreenMetrics.h"
#include "platform/win/UserInput.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

using namespace std::chrono_literals;

namespace {

using CalculatorWindowTest = CalculatorWindowFixture;

TEST_F(CalculatorWindowTest, TheWindowShowsTheDrawingFieldsAndButtons) {
    // The fixture only creates the form, so a test shows it itself and then gives Qt time to
    // deliver the events before it looks.
    Form1->Show();
    Process();
    QWidget* window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QString("Quintemar-Rechner V.1.0"));
    // A widget's geometry leaves out the window frame. The form is stored at 406, 164 with 788 x
    // 361, so the client area begins 8 further right and 30 further down and measures 772 x 323.
    EXPECT_EQ(window->geometry(), QRect(414, 194, 772, 323));
    EXPECT_GT(host_->FramesShown(Form1->Handle()), 0);

    EXPECT_EQ(Field(Form1->EditLaenge)->text(), QString("50"));
    EXPECT_EQ(Field(Form1->EditAusschlag)->text(), QString("13"));
    EXPECT_EQ(Field(Form1->EditGrad)->text(), QString("15"));
    // At the design size the layout keeps the design bounds; the edit's height refits to the
    // font the display really has.
    EXPECT_EQ(Field(Form1->EditLaenge)->geometry(),
              QRect(407, 88, 40, Form1->EditLaenge->Height()));
    const QFont font = Field(Form1->EditLaenge)->font();
    // The stored font height of -13 asks for a character height of 13 pixels.
    EXPECT_EQ(font.pixelSize(), 13);
    // QFontInfo tells which font is really in use, and that must be the family the host puts in
    // place of the requested one.
    EXPECT_EQ(QFontInfo(font).family(), QString::fromStdString(host_->FontFamily("MS Sans Serif")));
    auto* button = qobject_cast<QToolButton*>(host_->Widget(Form1->Button1->Handle()));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->iconSize(), QSize(18, 18));
    EXPECT_EQ(button->geometry(), QRect(637, 172, 25, 25));

    // What the window shows where no control lies is the form's surface: the drawing and
    // the labels.
    const QImage shown = window->grab().toImage();
    const win::PixelBuffer* surface = win::GetWindowSurface(Form1->Handle());
    ASSERT_NE(surface, nullptr);
    // Two points in the drawing, one in the white below it (the picture ends at 8 + 297 = 305) and
    // one inside Label4.
    for (auto [x, y] : {std::pair{60, 220}, {300, 220}, {10, 320}, {20, 14}})
        EXPECT_EQ(shown.pixel(x, y), surface->At(x, y)) << x << ", " << y;
    EXPECT_EQ(QColor(shown.pixel(10, 320)), QColor(Qt::white));
    int dark = 0; // Label4's text, in the substitute font
    for (int y = 8; y < 32; ++y) {
        for (int x = 16; x < 300; ++x)
            dark += qGray(shown.pixel(x, y)) < 96 ? 1 : 0;
    }
    // A count instead of single pixels, because the letters' shapes depend on the substitute font.
    EXPECT_GT(dark, 300);
}

TEST_F(CalculatorWindowTest, TheDesktopNamesTheProgramByItsTitleAndTheWindowByItsCaption) {
    const QString savedName = QCoreApplication::applicationName();
    // On the way to the program name the directory is dropped, as is all from the first dot on,
    // and TAMBLORIN becomes Tamblorin.
    Application().SetExeName("/opt/rudder/TAMBLORIN.2.bin");
    host::QtDisplay::SetProgramName(Application().Title());
    EXPECT_EQ(QCoreApplication::applicationName(), QString("Tamblorin"));
    EXPECT_EQ(QGuiApplication::desktopFileName(), QString("Tamblorin"));
    Form1->Show();
    Process();
    EXPECT_EQ(Window()->windowTitle(), QString("Quintemar-Rechner V.1.0"));
    EXPECT_EQ(Window()->windowHandle()->title(), QString("Quintemar-Rechner V.1.0"));
    // Both names outlast the fixture, whose TearDown does not reset them, so the test puts them
    // back for those that follow.
    host::QtDisplay::SetProgramName(savedName.toStdString());
    Application().SetExeName("");
}

TEST_F(CalculatorWindowTest, EnterInAFieldComputesIntoTheOtherField) {
    Form1->Show();
    Process();
    EXPECT_EQ(win::GetFocus(), Form1->EditLaenge->Handle()); // first in tab order

    // The point is rewritten as a comma, and with the length 50 the angle is asin(12.5 / 50) =
    // 14.48, shown as 14,5.
    TypeAndEnter(Form1->EditAusschlag, "12.5");
    EXPECT_EQ(Field(Form1->EditAusschlag)->text(), QString("12,5"));
    EXPECT_EQ(Field(Form1->EditGrad)->text(), QString("14,5"));
    EXPECT_EQ(win::GetFocus(), Form1->EditAusschlag->Handle()); // the focus stays in the field

    // The sine of 90 degrees is 1, so the deflection equals the length.
    TypeAndEnter(Form1->EditGrad, "90");
    EXPECT_EQ(Field(Form1->EditAusschlag)->text(), QString("50,0"));
}

TEST_F(CalculatorWindowTest, MaximisedTheDrawingFieldsAndFontsGrowWithTheWindow) {
    Form1->Show();
    Process();
    const int startFont = Field(Form1->EditLaenge)->font().pixelSize();
    win::UserMaximize(Form1->Handle());
    const win::ScreenMetrics& screen = win::GetScreenMetrics();
    // The new size reaches the widget through Qt's events. The wait gives up after 2 s without
    // failing, so the assertions below do the checking.
    ProcessUntilWidth(screen.workArea.Width());
    ASSERT_TRUE(win::IsZoomed(Form1->Handle()));
    QWidget* window = Window();
    ASSERT_EQ(window->width(), screen.workArea.Width());
    // Every control keeps its design share of the client area, to a pixel of rounding.
    const double fx = window->width() / 772.0;
    const double fy = window->height() / 323.0;
    const QRect field = Field(Form1->EditLaenge)->geometry();
    // In a window 1544 wide, for example, fx is 2 and the field belongs at 814. Positions and
    // sizes are whole pixels, hence the tolerance of 1.
    EXPECT_NEAR(field.x(), 407 * fx, 1.0);
    EXPECT_NEAR(field.y(), 88 * fy, 1.0);
    EXPECT_NEAR(field.width(), 40 * fx, 1.0);
    const QRect button = host_->Widget(Form1->Button2->Handle())->geometry();
    EXPECT_NEAR(button.x(), 731 * fx, 1.0);
    EXPECT_NEAR(Form1->Image1->Width(), 753 * fx, 1.0);
    EXPECT_GT(Field(Form1->EditLaenge)->font().pixelSize(), startFont);
    // The window shows the stretched drawing: the hinge's dark dot on the centre line, once
    // the host has shown the repainted surface.
    const auto hingeDarkPixels = [&] {
        // Grabs the window anew on each call and counts the dark pixels in the 7 x 7 block around
        // the hinge, 318, 220 at the design size, so the result is at most 49.
        const QImage shown = window->grab().toImage();
        int dark = 0;
        for (int dy = -3; dy <= 3; ++dy) {
            for (int dx = -3; dx <= 3; ++dx)
                dark += qGray(shown.pixel(static_cast<int>(318 * fx) + dx,
                                          static_cast<int>(220 * fy) + dy)) < 90;
        }
        return dark;
    };
    // The size can be right before the repainted surface is on display, so the picture is polled
    // for up to 2 s.
    const auto end = std::chrono::steady_clock::now() + 2s;
    while (hingeDarkPixels() <= 10 && std::chrono::steady_clock::now() < end)
        host_->WaitForEvents(5ms);
    EXPECT_GT(hingeDarkPixels(), 10);

    // The way back must end exactly at the design position and the starting font, with no rounding
    // left over from the enlarged layout.
    win::UserRestore(Form1->Handle());
    ProcessUntilWidth(772);
    EXPECT_EQ(window->width(), 772);
    EXPECT_EQ(Field(Form1->EditLaenge)->geometry().x(), 407);
    EXPECT_EQ(Field(Form1->EditLaenge)->font().pixelSize(), startFont);
}

TEST_F(CalculatorWindowTest, AClickOnAButtonComputes) {
    Form1->Show();
    Process();
    // Button2 computes the deflection from the stored angle: 50 * sin(15°) = 12.94, shown as 12,9.
    qobject_cast<QToolButton*>(host_->Widget(Form1->Button2->Handle()))->click();
    host_->WaitForEvents(0ms);
    EXPECT_EQ(Field(Form1->EditAusschlag)->text(), QString("12,9"));
}

TEST_F(CalculatorWindowTest, TheMessageLoopRunsUntilTheUserClosesTheWindow) {
    // The program's road: Run shows the main form, and closing it ends the loop.
    int framesWhenClosed = 0;
    // Run returns only when the loop has ended, so the closing has to come from inside it, by a
    // timer that the loop itself serves.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget* window = Window();
        // Ticks that come before the window is up and has shown a frame do nothing; a later one
        // closes it.
        if (window && window->isVisible() && host_->FramesShown(Form1->Handle()) > 0) {
            framesWhenClosed = host_->FramesShown(Form1->Handle());
            window->close();
        }
    });
    closer.start(10);
    Application().Run();
    EXPECT_GT(framesWhenClosed, 0);
    EXPECT_TRUE(Application().Terminated());
    // The form lives until TearDown frees it, so its widget can still be asked here.
    EXPECT_FALSE(Window()->isVisible()); // the main form hides as the application ends
}

} // namespace
