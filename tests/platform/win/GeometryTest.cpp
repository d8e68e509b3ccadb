/*
 * Checks the arithmetic of window rectangles and the messages that go with a change of them:
 * client area, moving and sizing, tracking limits, maximising and restoring. Most tests use a
 * RecordedWindow and empty its record before the step they examine; the one on limits needs a
 * procedure of its own to answer WM_GETMINMAXINFO.
 */
#include "MessageRecorder.h"

#include "platform/win/Geometry.h"
#include "platform/win/ScreenMetrics.h"

#include <gtest/gtest.h>

using namespace win;

namespace {

constexpr DWORD kSizeable = WS_CAPTION | WS_THICKFRAME;

TEST(Geometry, DesignFrameMakesTheDesignClientArea) {
    // The frame takes 16 of the width and 38 of the height: 788 - 16 = 772 and 361 - 38 = 323.
    RecordedWindow window(kSizeable, {406, 164, 406 + 788, 164 + 361});
    RECT client;
    ASSERT_TRUE(GetClientRect(window.hwnd, &client));
    EXPECT_EQ(client, (RECT{0, 0, 772, 323}));
    EXPECT_EQ(GetSystemMetrics(SM_CXMAXIMIZED), 1696);
    EXPECT_EQ(GetSystemMetrics(SM_CYMAXIMIZED), 921);
}

struct BoundsCase {
    const char* what;
    RECT target;
    std::vector<UINT> expected;
};

TEST(Geometry, SetWindowPosSendsWhatChanged) {
    // Each target is compared with the recorder's default bounds {100, 50, 500, 350}. "moved"
    // keeps the size of 400 x 300, so no limits are asked for and no WM_SIZE comes; "sized" keeps
    // the corner, so WM_MOVE is absent.
    const BoundsCase cases[] = {
        {"unchanged", {100, 50, 500, 350}, {}},
        {"moved", {110, 60, 510, 360}, {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE}},
        {"sized",
         {100, 50, 600, 400},
         {WM_WINDOWPOSCHANGING, WM_GETMINMAXINFO, WM_WINDOWPOSCHANGED, WM_SIZE}},
        {"both",
         {0, 0, 300, 200},
         {WM_WINDOWPOSCHANGING, WM_GETMINMAXINFO, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}},
    };
    for (const BoundsCase& c : cases) {
        SCOPED_TRACE(c.what);
        RecordedWindow window(kSizeable);
        SetWindowPos(window.hwnd, 0, c.target.left, c.target.top, c.target.Width(),
                     c.target.Height(), SWP_NOZORDER);
        EXPECT_EQ(window.Take(), c.expected);
        EXPECT_EQ(GetWindowBounds(window.hwnd), c.target);
    }
}

TEST(Geometry, SizesAreClampedToTheTrackingLimits) {
    CreateParams params;
    params.style = kSizeable;
    params.bounds = {0, 0, 400, 300};
    params.proc = MakeWindowProc([](HWND h, UINT msg, WPARAM w, LPARAM l) {
        if (msg == WM_GETMINMAXINFO) {
            auto* mmi = reinterpret_cast<MINMAXINFO*>(l);
            // The limits hold for each direction by itself: the width of 50 is raised to 200 and
            // the height of 5000 cut to 600.
            mmi->ptMinTrackSize = {200, 150};
            mmi->ptMaxTrackSize = {800, 600};
        }
        return DefWindowProc(h, msg, w, l);
    });
    HWND hwnd = CreateWindowEx(params);
    MoveWindow(hwnd, 0, 0, 50, 5000);
    EXPECT_EQ(GetWindowBounds(hwnd), (RECT{0, 0, 200, 600}));
    DestroyWindow(hwnd);
}

TEST(Geometry, MaximiseAndRestoreFollowTheMinMaxInfo) {
    RecordedWindow window(kSizeable, {406, 164, 406 + 788, 164 + 361});
    ShowWindow(window.hwnd, SW_SHOWNORMAL);
    // Drops the messages of the first showing, so that front and back below belong to the
    // maximising.
    window.Take();
    ShowWindow(window.hwnd, SW_MAXIMIZE);
    auto messages = window.Take();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front(), WM_GETMINMAXINFO);
    EXPECT_EQ(messages.back(), WM_SIZE);
    EXPECT_TRUE(IsZoomed(window.hwnd));
    // The window reaches 8 pixels past the left and top edges: -8 + 1696 = 1688 and -8 + 921 =
    // 913, the sizes the system metrics give.
    EXPECT_EQ(GetWindowBounds(window.hwnd), (RECT{-8, -8, 1688, 913}));

    WINDOWPLACEMENT wp;
    ASSERT_TRUE(GetWindowPlacement(window.hwnd, &wp));
    EXPECT_EQ(wp.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED));
    // While maximised the window still remembers its earlier rectangle, and the restoring below
    // returns to it.
    EXPECT_EQ(wp.rcNormalPosition, (RECT{406, 164, 406 + 788, 164 + 361}));

    ShowWindow(window.hwnd, SW_RESTORE);
    EXPECT_FALSE(IsZoomed(window.hwnd));
    EXPECT_EQ(GetWindowBounds(window.hwnd), (RECT{406, 164, 406 + 788, 164 + 361}));
}

} // namespace
