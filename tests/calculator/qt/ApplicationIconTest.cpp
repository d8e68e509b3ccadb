// The program's icon MAINICON on the real display.

#include "tests/calculator/qt/CalculatorWindowFixture.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>

#include <gtest/gtest.h>

namespace {

using ApplicationIconTest = CalculatorWindowFixture;

TEST_F(ApplicationIconTest, TheWindowShowsTheApplicationIconThatTheDesktopEntryNames) {
    Form1->Show();
    Process();
    const QIcon icon = Window()->windowIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
    // Equal cache keys mean that window and application share one icon, not merely two that look
    // alike.
    EXPECT_EQ(QGuiApplication::windowIcon().cacheKey(), icon.cacheKey());
    // The installed icon is the same picture.
    const QImage installed(RUDDER_SOURCE_DIR "/calculator/assets/mainicon.png");
    ASSERT_EQ(installed.size(), QSize(32, 32));
    const QImage shown = icon.pixmap(32, 32).toImage();
    int opaque = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb want = installed.pixel(x, y);
            ASSERT_EQ(qAlpha(shown.pixel(x, y)), qAlpha(want)) << x << ", " << y;
            // The colour of a fully transparent pixel is never seen, so only its alpha has to
            // match. qRgb returns an opaque value, hence the alpha bits set on the shown pixel
            // before the comparison.
            if (qAlpha(want) != 0) {
                ++opaque;
                ASSERT_EQ(qRgb(qRed(want), qGreen(want), qBlue(want)),
                          shown.pixel(x, y) | 0xFF000000u)
                    << x << ", " << y;
            }
        }
    }
    // Two empty pictures would pass the loop as well; this count rules that out.
    EXPECT_GT(opaque, 200);
    EXPECT_EQ(qAlpha(installed.pixel(0, 0)), 0); // transparent around the picture
}

} // namespace
