// Border drags on a real X display under a window manager (run_under_window_manager.sh starts
// both): the user's pointer is simulated with xdotool, so the window manager holds the grab
// and moves the frame as it does for a user.

#include "X11WindowTest.h"

#include <QApplication>

#include <gmock/gmock.h>

#include <chrono>
#include <cstdlib>
#include <string>

using namespace win;
using namespace std::chrono_literals;

namespace {

// Long enough that a drag ended by its release is told from one ended by the quiet time on a
// machine under load; how soon after the release the new layout shows is DragReleaseBench's.
constexpr auto kSettleTime = 1000ms;

class DragReleaseTest : public X11WindowTest {
protected:
    DragReleaseTest() : X11WindowTest(kSettleTime) {}
};

TEST_F(DragReleaseTest, ADragHeldWithTheButtonEndsRightAfterTheRelease) {
    const QRect frame = Widget()->frameGeometry();
    const int width = Widget()->width();
    // The frame's bottom-right corner grip.
    int x = frame.right() - 1;
    int y = frame.bottom() - 1;
    Run("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " mousedown 1");
    for (int step = 0; step < 5; ++step) {
        x += 20;
        y += 10;
        Run("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y));
        Process(20ms);
    }
    ASSERT_TRUE(WaitFor([&] { return UserDragCommand(window_->hwnd) != 0; }, 5s))
        << "the window manager's resize never reached the window";
    // Holding the button still, longer than the settle time, keeps the drag going.
    Process(kSettleTime + 100ms);
    EXPECT_EQ(UserDragCommand(window_->hwnd), SC_SIZE + WMSZ_BOTTOMRIGHT);
    EXPECT_FALSE(exited_);

    Run("xdotool mouseup 1");
    const auto released = Clock::now();
    ASSERT_TRUE(WaitFor([&] { return exited_.has_value(); }, 5s));
    EXPECT_LT(*exited_ - released, kSettleTime / 4);
    EXPECT_EQ(UserDragCommand(window_->hwnd), 0u);
    EXPECT_GT(Widget()->width(), width + 50);
    EXPECT_EQ(ClientWidth(), Widget()->width());
}

TEST_F(DragReleaseTest, AResizeWithoutAButtonKeepsTheQuietTime) {
    // As a keyboard resize does: the window manager resizes the frame, no button is down.
    const int width = Widget()->width();
    Run("xdotool windowsize " + WindowId() + " " + std::to_string(width + 60) + " " +
        std::to_string(Widget()->height() + 30));
    ASSERT_TRUE(WaitFor([&] { return UserDragCommand(window_->hwnd) != 0; }, 5s));
    const auto lastResize = Clock::now();
    ASSERT_TRUE(WaitFor([&] { return exited_.has_value(); }, 5s));
    // Qt's timers may fire up to a twentieth early; a release-ended drag ends within milliseconds.
    EXPECT_GE(*exited_ - lastResize, kSettleTime * 3 / 4);
    EXPECT_EQ(ClientWidth(), width + 60);
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
    ::testing::InitGoogleMock(&argc, argv);
    // Listing the tests needs no display; running them needs the X display the script made.
    if (!std::getenv("DISPLAY") || !*std::getenv("DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    else
        setenv("QT_QPA_PLATFORM", "xcb", 1);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
