// The calculator window through what a user does to it: drags, maximise and restore, screen
// changes (also while maximised, and to a screen that is not there), and where the keyboard
// focus is afterwards.
#include "FormHookFixture.h"

#include "platform/classes/TEdit.h"
#include "platform/win/Focus.h"
#include "platform/win/Geometry.h"
#include "platform/win/ScreenMetrics.h"
#include "platform/win/UserInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// A screen without a task bar whose maximised window is `width` x `height`.
win::ScreenMetrics Screen(int width, int height) {
    win::ScreenMetrics metrics;
    metrics.screenWidth = width - 2 * metrics.frameWidth;
    metrics.screenHeight = height - 2 * metrics.frameWidth;
    metrics.workArea = {0, 0, metrics.screenWidth, metrics.screenHeight};
    return metrics;
}

class FormHookScreenTest : public FormHookFixture<> {
protected:
    // Opened on a whole screen of that maximised size, so that the window may be dragged as
    // large as the screen.
    void OpenOn(int width, int height) {
        Create(width, height);
        win::SetScreenMetrics(Screen(width, height));
        form->Show();
    }
};

Bounds BoundsOf(const win::RECT& r) {
    return {r.left, r.top, r.Width(), r.Height()};
}

Bounds RestoreBounds(win::HWND hwnd) {
    win::WINDOWPLACEMENT placement;
    EXPECT_TRUE(win::GetWindowPlacement(hwnd, &placement));
    return BoundsOf(placement.rcNormalPosition);
}

// A border drag as the display reports it: new bounds, then the burst settles.
void DragTo(win::HWND hwnd, const Bounds& b) {
    ASSERT_TRUE(win::UserDraggedTo(hwnd, {b[0], b[1], b[0] + b[2], b[1] + b[3]}));
    win::UserEndDrag(hwnd);
}

TEST_F(FormHookScreenTest, AScreenChangeWhileMaximisedKeepsTheRestoredWindowsShareOfTheScreen) {
    OpenOn(1936, 1096);
    const win::HWND hwnd = form->Handle();
    DragTo(hwnd, {463, 195, 1100, 520});
    win::UserMaximize(hwnd);

    struct Step {
        int width, height;
        Bounds restore; // where the window goes back to
    };
    const Step steps[] = {{1296, 816, {310, 145, 736, 387}}, {1936, 1096, {463, 195, 1099, 520}}};
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.width) + "x" + std::to_string(step.height));
        win::UserDisplayChange(Screen(step.width, step.height));
        EXPECT_TRUE(win::IsZoomed(hwnd));
        EXPECT_EQ(FormBounds(), (Bounds{-8, -8, step.width, step.height}));
        EXPECT_TRUE(elastic->FMaximized);
        ExpectImageFollowsClientWidth();
        EXPECT_EQ(RestoreBounds(hwnd), step.restore);
    }

    // Back in the normal state, a screen change keeps the proportions as before.
    win::UserDisplayChange(Screen(1296, 816));
    win::UserRestore(hwnd);
    EXPECT_FALSE(win::IsZoomed(hwnd));
    EXPECT_FALSE(elastic->FMaximized);
    EXPECT_EQ(FormBounds(), (Bounds{310, 145, 736, 387}));
    ExpectImageFollowsClientWidth();
    win::UserDisplayChange(Screen(1936, 1096));
    EXPECT_EQ(FormBounds(), (Bounds{463, 195, 1099, 520}));
    ExpectImageFollowsClientWidth();
}

TEST_F(FormHookScreenTest, AWindowMaximisedAcrossAScreenChangeIsRestoredOnTheNewScreen) {
    struct Case {
        int fromWidth, fromHeight, toWidth, toHeight;
    };
    const Case cases[] = {{1024, 768, 640, 480},   {640, 480, 3840, 2160},  {3840, 2160, 1024, 768},
                          {1936, 1096, 1296, 816}, {1296, 816, 3840, 2160}, {3840, 2160, 640, 480}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fromWidth) + "x" + std::to_string(c.fromHeight) + " to " +
                     std::to_string(c.toWidth) + "x" + std::to_string(c.toHeight));
        OpenOn(c.fromWidth, c.fromHeight);
        const win::HWND hwnd = form->Handle();
        // Three fifths of the screen, a fifth in from its top-left corner.
        const Bounds dragged{c.fromWidth / 5, c.fromHeight / 5, c.fromWidth * 3 / 5,
                             c.fromHeight * 3 / 5};
        DragTo(hwnd, dragged);
        win::UserMaximize(hwnd);
        win::UserDisplayChange(Screen(c.toWidth, c.toHeight));
        EXPECT_EQ(FormBounds(), (Bounds{-8, -8, c.toWidth, c.toHeight}));
        ExpectImageFollowsClientWidth();

        win::UserRestore(hwnd);
        const Bounds b = FormBounds();
        EXPECT_GE(b[0], 0);
        EXPECT_GE(b[1], 0);
        EXPECT_LE(b[0] + b[2], c.toWidth);
        EXPECT_LE(b[1] + b[3], c.toHeight);
        EXPECT_NEAR(static_cast<double>(b[2]) / c.toWidth, 0.6, 0.01);
        EXPECT_NEAR(static_cast<double>(b[3]) / c.toHeight, 0.6, 0.01);
        EXPECT_NEAR(static_cast<double>(b[0]) / c.toWidth, 0.2, 0.01);
        ExpectImageFollowsClientWidth();
        EXPECT_TRUE(Control("Image1")->Visible());
        TearDown();
    }
}

TEST_F(FormHookScreenTest, AWindowPartlyOffTheNewScreenIsMovedOntoItWithItsSize) {
    struct Size {
        int width, height;
    };
    struct Case {
        const char* what;
        Size from;
        Bounds dragged;
        bool maximised; // across the change, then restored
        Size to;
        Bounds after;
    };
    // Off the left (placed by a window manager while the display had no output), off the right
    // and the bottom (also across a maximise), and inside.
    const Case cases[] = {
        {"left", {1696, 921}, {-13, 30, 788, 361}, false, {1936, 1096}, {0, 36, 900, 430}},
        {"right", {1936, 1096}, {1500, 800, 788, 361}, false, {1296, 816}, {752, 531, 528, 269}},
        {"maximised", {1936, 1096}, {1500, 800, 788, 361}, true, {1296, 816}, {752, 531, 528, 269}},
        {"inside", {1936, 1096}, {463, 195, 1100, 520}, false, {1296, 816}, {310, 145, 736, 387}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenOn(c.from.width, c.from.height);
        const win::HWND hwnd = form->Handle();
        DragTo(hwnd, c.dragged);
        if (c.maximised)
            win::UserMaximize(hwnd);
        win::UserDisplayChange(Screen(c.to.width, c.to.height));
        if (c.maximised)
            win::UserRestore(hwnd);
        EXPECT_EQ(FormBounds(), c.after);
        ExpectImageFollowsClientWidth();
        EXPECT_TRUE(Control("Image1")->Visible());
        TearDown();
    }
}

TEST_F(FormHookScreenTest, AMaximiseEndsAnOpenDragAndShowsTheNewLayoutAtOnce) {
    OpenOn(1936, 1096);
    const win::HWND hwnd = form->Handle();
    // The burst of a border drag has not settled yet when the user maximises.
    ASSERT_TRUE(win::UserDraggedTo(hwnd, {463, 195, 1563, 715}));
    win::UserMaximize(hwnd);
    EXPECT_EQ(win::UserDragCommand(hwnd), 0u);
    EXPECT_TRUE(win::IsZoomed(hwnd));
    EXPECT_TRUE(elastic->FMaximized);
    EXPECT_FALSE(elastic->FSizing);
    ExpectImageFollowsClientWidth();
    EXPECT_TRUE(Control("Image1")->Visible());

    // The drag's size is what the window is restored to.
    win::UserRestore(hwnd);
    EXPECT_EQ(FormBounds(), (Bounds{463, 195, 1100, 520}));
    ExpectImageFollowsClientWidth();
}

TEST_F(FormHookScreenTest, AScreenWithoutAreaIsNoScreenUntilARealOneComes) {
    win::ScreenMetrics none = Screen(0, 0);
    none.screenWidth = none.screenHeight = 0;
    none.workArea = {};
    UseScreen(1696, 921);
    EXPECT_FALSE(win::SetScreenMetrics(none));
    Create(1696, 921);
    form->Show();
    // The design screen stands in: the window opens at its design bounds.
    EXPECT_EQ(FormBounds(), (Bounds{406, 164, 788, 361}));
    win::UserDisplayChange(none);
    EXPECT_EQ(FormBounds(), (Bounds{406, 164, 788, 361}));
    EXPECT_EQ(win::GetSystemMetrics(win::SM_CXMAXIMIZED), 1696);

    // The output comes on: the window is scaled from the design screen to it.
    win::UserDisplayChange(Screen(1936, 1096));
    EXPECT_EQ(FormBounds(), (Bounds{463, 195, 900, 430}));
    ExpectImageFollowsClientWidth();
    EXPECT_TRUE(Control("Image1")->Visible());
}

TEST_F(FormHookScreenTest, TheFocusReturnsToTheFieldThatHadItAfterEveryRescale) {
    struct Case {
        const char* what;
        std::function<void(win::HWND)> act;
    };
    const Case cases[] = {
        {"maximise", [](win::HWND h) { win::UserMaximize(h); }},
        {"restore",
         [](win::HWND h) {
             win::UserMaximize(h);
             win::UserRestore(h);
         }},
        {"display change", [](win::HWND) { win::UserDisplayChange(Screen(1296, 816)); }},
        {"display change while maximised",
         [](win::HWND h) {
             win::UserMaximize(h);
             win::UserDisplayChange(Screen(1296, 816));
         }},
        {"maximise during a drag",
         [](win::HWND h) {
             ASSERT_TRUE(win::UserDraggedTo(h, {463, 195, 1563, 715}));
             win::UserMaximize(h);
         }},
        {"border drag",
         [](win::HWND h) {
             DragTo(h, {463, 195, 1100, 520});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenOn(1936, 1096);
        // An earlier maximise remembered another field; the user has moved on since.
        win::UserFocus(dynamic_cast<TEdit*>(Control("EditLaenge"))->Handle());
        win::UserMaximize(form->Handle());
        win::UserRestore(form->Handle());
        auto* field = dynamic_cast<TEdit*>(Control("EditAusschlag"));
        win::UserFocus(field->Handle());
        ASSERT_EQ(win::GetFocus(), field->Handle());
        c.act(form->Handle());
        EXPECT_EQ(win::GetFocus(), field->Handle());
        EXPECT_EQ(form->ActiveControl(), field);
        EXPECT_TRUE(field->Visible());
        TearDown();
    }
}

} // namespace
