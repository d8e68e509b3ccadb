/*
 * Computes a form's start position and size for several screens and options and compares them with
 * values worked out by hand. A test picks a screen, changes design values or options on the shared
 * elastic object, calls ComputeStartGeometry and reads the result through Start(). The later tests
 * call the maximised position, track size and drag helpers directly. Some of these calls write
 * back into the fields they read, so the table loops assign such inputs again before the next
 * call.
 */
#include "Form1Fixture.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// GoogleTest prints a failed comparison through the stream operator; without it the message would
// show raw bytes.
struct Bounds {
    int left, top, width, height;
    bool operator==(const Bounds&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Bounds& b) {
        return out << b.left << ", " << b.top << ", " << b.width << " x " << b.height;
    }
};

class StartGeometryTest : public Form1Fixture {
protected:
    Bounds Start() const {
        return {elastic->FStartLeft, elastic->FStartTop, elastic->FStartWidth,
                elastic->FStartHeight};
    }
};

TEST_F(StartGeometryTest, WorkedExampleOnTheDesignScreenAndASmallerOne) {
    struct Case {
        int screenWidth, screenHeight;
        double factorX, factorY;
        Bounds start;
        int scaledFont;
    };
    // The factors are current over design size: 1032 / 1696 = 0.6085 across, 748 / 921 = 0.8122
    // down. Left 406 becomes 247.05, so 247, and font 8 becomes 6.497, so 6.
    const Case cases[] = {
        {1696, 921, 1.0, 1.0, {406, 164, 788, 361}, 8},
        {1032, 748, 1032.0 / 1696, 748.0 / 921, {247, 133, 479, 293}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screenWidth);
        UseScreen(c.screenWidth, c.screenHeight);
        elastic->ComputeStartGeometry();
        EXPECT_EQ(elastic->FScreenWidth, c.screenWidth);
        EXPECT_EQ(elastic->FScreenHeight, c.screenHeight);
        EXPECT_DOUBLE_EQ(elastic->FScreenFactorX, c.factorX);
        EXPECT_DOUBLE_EQ(elastic->FScreenFactorY, c.factorY);
        EXPECT_DOUBLE_EQ(elastic->FStatusFactorX, c.factorX);
        EXPECT_DOUBLE_EQ(elastic->FStatusFactorY, c.factorY);
        // Fonts follow the vertical factor. Only the second case can show this, as both factors
        // are 1.0 in the first.
        EXPECT_DOUBLE_EQ(elastic->FFontScreenFactor, c.factorY);
        EXPECT_DOUBLE_EQ(elastic->FStatusFontFactor, c.factorY);
        EXPECT_EQ(Start(), c.start);
        EXPECT_EQ(elastic->FScaledFontSize, c.scaledFont);
        EXPECT_FALSE(elastic->FFirstActivation);
    }
}

// The table has 212 places for 12 controls, and place 12 is still null, so code that walks it must
// stop at FControlCount or test the pointer.
TEST_F(StartGeometryTest, RegistryIsBuiltOnceWithARecordPerControl) {
    UseScreen(1032, 748);
    // One hidden control gives the FWasVisible check below both outcomes to compare.
    Control("Label6")->SetVisible(false);
    elastic->FPosChangeCount = 7;
    elastic->ComputeStartGeometry();
    ASSERT_EQ(elastic->FControlCount, 12);
    EXPECT_EQ(elastic->FInitialCount, 12);
    EXPECT_EQ(elastic->FFrames.size(), 212u);
    EXPECT_EQ(elastic->FAlignedControls.size(), 12u);
    EXPECT_EQ(elastic->FPosChangeCount, 0);
    for (int i = 0; i < 12; ++i) {
        // FFrames and FControlList run in parallel: both use the same index for a control.
        const TefFrame& frame = *elastic->FFrames[i];
        TControl* control = elastic->FControlList[i];
        SCOPED_TRACE(control->Name());
        EXPECT_EQ(frame.FFrameOwner, elastic);
        EXPECT_EQ(frame.FWasVisible, control->Visible());
        // Unscaled until the first pass captures them.
        EXPECT_EQ(frame.FBaseLeft, control->Left());
        EXPECT_EQ(frame.FBaseWidth, control->Width());
    }
    EXPECT_FALSE(elastic->FFrames[12]);

    // A second call keeps the registry and its records.
    const TefFrame* first = elastic->FFrames[0].get();
    UseScreen(1696, 921);
    elastic->ComputeStartGeometry();
    EXPECT_EQ(elastic->FFrames[0].get(), first);
    EXPECT_EQ(elastic->FControlCount, 12);
    EXPECT_EQ(Start(), (Bounds{406, 164, 788, 361}));
}

// The current screen replaces the design screen, so nothing is scaled. As 406 + 788 = 1194 exceeds
// 1032, left becomes (1032 - 788) / 2 = 122; top stays, for 164 + 361 fits into 748.
TEST_F(StartGeometryTest, WithoutResolutionIndependenceTheDesignBoundsArePulledBack) {
    UseScreen(1032, 748);
    elastic->ResolutionIndependence = false;
    elastic->ComputeStartGeometry();
    EXPECT_EQ(elastic->DesignScreenWidth, 1032);
    EXPECT_EQ(elastic->DesignScreenHeight, 748);
    EXPECT_DOUBLE_EQ(elastic->FScreenFactorX, 1.0);
    EXPECT_DOUBLE_EQ(elastic->FScreenFactorY, 1.0);
    EXPECT_EQ(Start(), (Bounds{122, 164, 788, 361}));
    EXPECT_EQ(elastic->FScaledFontSize, 8);
}

// The first five positions keep the scaled design position. poScreenCenter uses the display, (1024
// - 479) / 2 = 272.5, cut to 272; poDesktopCenter uses the screen, (1032 - 479) / 2 = 276.5, cut
// to 276. poMainFormCenter gives 350 + (788 - 479) / 2 = 504, again without the half.
TEST_F(StartGeometryTest, PositionRules) {
    struct Case {
        TPosition position;
        Bounds start;
    };
    // Start size 479 x 293 on a 1032 x 748 screen of a 1024 x 768 display; the form itself,
    // for want of a main form, stands at 350, 164, 788 x 361.
    const Case cases[] = {
        {poDesigned, {247, 133, 479, 293}},        {poDefault, {247, 133, 479, 293}},
        {poDefaultPosOnly, {247, 133, 479, 293}},  {poDefaultSizeOnly, {247, 133, 479, 293}},
        {poOwnerFormCenter, {247, 133, 479, 293}}, {poScreenCenter, {272, 237, 479, 293}},
        {poDesktopCenter, {276, 227, 479, 293}},   {poMainFormCenter, {504, 198, 479, 293}},
    };
    UseScreen(1032, 748, 1024, 768);
    form->SetBounds(350, 164, 788, 361);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        elastic->FFormPosition = c.position;
        elastic->ComputeStartGeometry();
        EXPECT_EQ(Start(), c.start);
    }
}

// Each axis is treated by itself. A right edge at 400 + 788 = 1188 passes 1000, so left becomes
// (1000 - 788) / 2 = 106 while top stays. A width of 1201 would centre at about -100, so left is
// set to 0 and the size is kept. A negative position passes the fit test and meets only the clamp.
TEST_F(StartGeometryTest, FormsThatDoNotFitAreCentredThenClampedToTheScreen) {
    struct Case {
        const char* what;
        Bounds design;
        Bounds start;
    };
    // The design screen is the current one: 1000 x 800.
    const Case cases[] = {
        {"fits", {100, 50, 788, 361}, {100, 50, 788, 361}},
        {"right edge out", {400, 50, 788, 361}, {106, 50, 788, 361}},
        {"bottom edge out", {100, 600, 788, 361}, {100, 219, 788, 361}},
        {"wider than the screen", {10, 50, 1201, 361}, {0, 50, 1201, 361}},
        {"taller than the screen", {10, 50, 788, 901}, {10, 0, 788, 901}},
        {"negative position", {-30, -20, 788, 361}, {0, 0, 788, 361}},
    };
    UseScreen(1000, 800);
    elastic->DesignScreenWidth = 1000;
    elastic->DesignScreenHeight = 800;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        elastic->DesignFormLeft = c.design.left;
        elastic->DesignFormTop = c.design.top;
        elastic->DesignFormWidth = c.design.width;
        elastic->DesignFormHeight = c.design.height;
        elastic->ComputeStartGeometry();
        EXPECT_EQ(Start(), c.start);
    }
}

// Without a border the size comes from the client area and not from the outer 788 x 361; left and
// top scale as usual.
TEST_F(StartGeometryTest, BorderlessFormStartsAtItsScaledClientSize) {
    UseScreen(1032, 748);
    form->SetBorderStyle(bsNone);
    elastic->ComputeStartGeometry();
    // 772 x 0.60849 = 469.75, 323 x 0.81216 = 262.33.
    EXPECT_EQ(Start(), (Bounds{247, 133, 470, 262}));
}

// Start bounds come from the maximised position and the track size here. Positive entries are
// pixels and negative ones percentages, so -10 of 1696 gives 169.6, rounded to 170.
TEST_F(StartGeometryTest, MaximisedAtStartTakesTheMaximisedGeometry) {
    struct Case {
        const char* what;
        int posX, posY, trackWidth, trackHeight;
        bool proportions;
        Bounds start;
    };
    // On the design screen, so the design values are the start values.
    const Case cases[] = {
        {"nothing set", 0, 0, 0, 0, false, {0, 0, 0, 0}},
        {"pixels", 25, 40, 1000, 600, false, {25, 40, 1000, 600}},
        // Percentages of the design screen: 10 % of 1696 and 921, 50 % and 60 %.
        {"percentages", -10, -10, -50, -60, false, {170, 92, 848, 553}},
        {"proportional", 0, 0, 0, 0, true, {0, 0, 1690, 774}},
    };
    UseScreen(1696, 921);
    form->SetWindowState(wsMaximized);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        elastic->MaximizedPosX = c.posX;
        elastic->MaximizedPosY = c.posY;
        elastic->MaximumTrackWidth = c.trackWidth;
        elastic->MaximumTrackHeight = c.trackHeight;
        elastic->MaintainProportions = c.proportions;
        // The call overwrites the design width with the start width, as the last check shows.
        // Without this reset the proportional case would work from the 848 of the case before it.
        elastic->DesignFormWidth = 788;
        elastic->DesignFormHeight = 361;
        elastic->FScreenWidth = 1696;
        elastic->FScreenHeight = 921;
        elastic->ComputeStartGeometry();
        EXPECT_EQ(Start(), c.start);
        EXPECT_EQ(elastic->DesignFormWidth, c.start.width);
    }
}

// A zero design screen cannot be a divisor, so the factors fall back to 1.0, and -10 % of it is 0.
// The form is still fitted to the current screen, hence 122.
TEST_F(StartGeometryTest, NoDesignScreenMeansNoScreenScaling) {
    UseScreen(1032, 748);
    elastic->DesignScreenWidth = 0;
    elastic->DesignScreenHeight = 0;
    elastic->MaximizedPosX = -10;
    elastic->ComputeStartGeometry();
    EXPECT_DOUBLE_EQ(elastic->FScreenFactorX, 1.0);
    EXPECT_DOUBLE_EQ(elastic->FScreenFactorY, 1.0);
    EXPECT_EQ(elastic->MaximizedLeft(), 0);
    EXPECT_EQ(Start(), (Bounds{122, 164, 788, 361}));
}

TEST_F(StartGeometryTest, MaximizedPositionInDesignPixels) {
    struct Case {
        int pos, designScreen, expected;
    };
    // Halves go to the even neighbour: 1 % of 1650 is 16.5 and gives 16, while 1 % of 1750 is 17.5
    // and gives 18.
    const Case cases[] = {
        {25, 1696, 25}, {-10, 1696, 170}, {-1, 1650, 16},
        {-1, 1750, 18}, {0, 1696, 0},     {-50, 921, 460},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pos << " of " << c.designScreen);
        elastic->MaximizedPosX = elastic->MaximizedPosY = c.pos;
        elastic->DesignScreenWidth = elastic->DesignScreenHeight = c.designScreen;
        EXPECT_EQ(elastic->MaximizedLeft(), c.expected);
        EXPECT_EQ(elastic->MaximizedTop(), c.expected);
    }
}

TEST_F(StartGeometryTest, ProportionalTrackKeepsTheDesignAspectWithinTheScreen) {
    struct Case {
        int designWidth, designHeight, screenWidth, screenHeight;
        bool proportions;
        int trackWidth, trackHeight;
    };
    // The tighter direction sets the size and the other follows the aspect. At 1690 wide, 788 x
    // 361 becomes 774.2 high, so 774; the tall 400 x 600 is limited to 916 high and becomes 610.7
    // wide, so 611.
    const Case cases[] = {
        {788, 361, 1696, 921, true, 1690, 774},
        {788, 361, 1032, 748, true, 1026, 470},
        {400, 600, 1696, 921, true, 611, 916},
        // Off, or without a design height or a screen: the track size stays.
        {788, 361, 1696, 921, false, 11, 22},
        {788, 0, 1696, 921, true, 11, 22},
        {788, 361, 0, 0, true, 11, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.designWidth << " x " << c.designHeight << " on "
                                        << c.screenWidth << " x " << c.screenHeight);
        elastic->MaintainProportions = c.proportions;
        elastic->DesignFormWidth = c.designWidth;
        elastic->DesignFormHeight = c.designHeight;
        elastic->FScreenWidth = c.screenWidth;
        elastic->FScreenHeight = c.screenHeight;
        // 11 and 22 are markers that no computed row yields, so finding them again shows that the
        // call left all four fields alone.
        elastic->MaximumTrackWidth = elastic->FMaxSizeX = 11;
        elastic->MaximumTrackHeight = elastic->FMaxSizeY = 22;
        elastic->ComputeProportionalTrack();
        EXPECT_EQ(elastic->MaximumTrackWidth, c.trackWidth);
        EXPECT_EQ(elastic->MaximumTrackHeight, c.trackHeight);
        EXPECT_EQ(elastic->FMaxSizeX, c.trackWidth);
        EXPECT_EQ(elastic->FMaxSizeY, c.trackHeight);
    }
}

TEST_F(StartGeometryTest, KeepProportionsAfterADrag) {
    struct Case {
        int width, height;
        bool growing;
        int keptWidth, keptHeight;
    };
    // Changes count in pixels against 788 x 361. In the growing rows the side that gained more is
    // kept: 800 x 450 gained 12 and 89, so the width becomes 450 x 788 / 361 = 982. In the others
    // the side with the lower change is kept: 838 x 311 changed by +50 and -50, so 311 stays.
    // Equal changes, as in 800 x 373, leave the size alone.
    const Case cases[] = {
        {900, 380, true, 900, 412},  {800, 450, true, 982, 450}, {700, 350, false, 700, 321},
        {770, 300, false, 655, 300}, {800, 373, true, 800, 373}, {838, 311, false, 679, 311},
        {738, 411, false, 738, 338},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        elastic->FAspectWidth = 788;
        elastic->FAspectHeight = 361;
        form->SetBounds(20, 30, c.width, c.height);
        elastic->KeepProportions();
        EXPECT_EQ(elastic->FGrowing, c.growing);
        EXPECT_EQ((Bounds{form->Left(), form->Top(), form->Width(), form->Height()}),
                  (Bounds{20, 30, c.keptWidth, c.keptHeight}));
    }
}

TEST_F(StartGeometryTest, KeepProportionsWithoutAnAspectLeavesTheForm) {
    // One zero is enough to stop the call, since no ratio can be formed from it.
    const int aspects[][2] = {{788, 0}, {0, 361}};
    for (const auto& aspect : aspects) {
        elastic->FAspectWidth = aspect[0];
        elastic->FAspectHeight = aspect[1];
        elastic->FGrowing = true;
        form->SetBounds(20, 30, 500, 300);
        elastic->KeepProportions();
        EXPECT_TRUE(elastic->FGrowing);
        EXPECT_EQ(form->Width(), 500);
        EXPECT_EQ(form->Height(), 300);
    }
}

} // namespace
