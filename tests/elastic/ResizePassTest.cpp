/*
 * Tests a whole resize pass on the calculator window, and the hiding, showing, focusing and extra
 * property scaling that go with it. A pass compares the form's client size with a reference size
 * and scales each registered control from its recorded base values by the two ratios, while fonts
 * follow a separate font factor. Most tests first put the form at its computed start geometry and
 * then call Resize directly, so the component's state can be checked after each step. The hide and
 * show tests use a bare form whose lists are filled by hand.
 */
#include "Form1Fixture.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/classes/TEdit.h"
#include "platform/win/Focus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The calculator window after the hook's start setup: the registry built and the start
// geometry computed on the chosen screen, the form at its start bounds.
class ResizePassTest : public Form1Fixture {
protected:
    // The screen has to be chosen before the start geometry is computed from it, and the form
    // takes its start bounds before any pass. Setting FInitialised makes the next Resize an
    // ordinary pass; left false, Resize would run the start setup itself.
    void StartOn(int screenWidth, int screenHeight) {
        UseScreen(screenWidth, screenHeight);
        elastic->ComputeStartGeometry();
        form->SetBounds(elastic->FStartLeft, elastic->FStartTop, elastic->FStartWidth,
                        elastic->FStartHeight);
        elastic->FInitialised = true;
    }

    // Gives null when the named control is not a TWinControl, so callers must name one that can
    // take the focus.
    TWinControl* Windowed(const char* name) const {
        return dynamic_cast<TWinControl*>(Control(name));
    }
    void SetFontSize(const char* name, int size) const { Control(name)->Font()->SetSize(size); }
    int FontSize(const char* name) const { return Control(name)->Font()->Size(); }
};

TEST_F(ResizePassTest, WorkedExample) {
    struct Step {
        const char* what;
        int width, height; // the form's outer size for the pass
        int refWidth, refHeight, refFont;
        int fontSize;
        double fontFactor;
        int clientWidth, clientHeight;
        double ratioX, ratioY;
    };
    struct Run {
        int screenWidth, screenHeight;
        std::vector<Step> steps;
    };
    // The frame takes 16 x 38 off the outer size, so 1000 x 450 leaves a client area of 984 x 412
    // and ratios of 984 / 772 = 1.27461 and 412 / 323 = 1.27554. The font size is the reference
    // size times the font factor, rounded: 8 x 1.29534 = 10.4 gives 10, and 8 x 0.77720 = 6.2
    // gives 6.
    const Run runs[] = {
        {1696,
         921,
         {{"first pass", 788, 361, 772, 323, 8, 8, 1.02073, 772, 323, 1.0, 1.0},
          {"drag to 1000 x 450", 1000, 450, 772, 323, 8, 10, 1.29534, 984, 412, 1.27461, 1.27554},
          {"drag to 600 x 500", 600, 500, 772, 323, 8, 6, 0.77720, 584, 462, 0.75648, 1.43034}}},
        {1032,
         748,
         {{"first pass", 479, 293, 470, 262, 6, 6, 1.01915, 463, 255, 0.98511, 0.97328}}},
    };
    for (const Run& run : runs) {
        // Each run needs a fresh form, because the steps within a run share one: the reference
        // sizes must stay the same from the first pass through the later drags.
        Reload();
        StartOn(run.screenWidth, run.screenHeight);
        for (const Step& s : run.steps) {
            SCOPED_TRACE(testing::Message() << run.screenWidth << ": " << s.what);
            form->SetBounds(form->Left(), form->Top(), s.width, s.height);
            elastic->Resize();
            EXPECT_FALSE(elastic->FFirstPass);
            EXPECT_EQ(elastic->FRefClientWidth, s.refWidth);
            EXPECT_EQ(elastic->FRefClientHeight, s.refHeight);
            EXPECT_EQ(elastic->FRefFontSize, s.refFont);
            EXPECT_EQ(elastic->Font()->Size(), s.fontSize);
            EXPECT_NEAR(elastic->FFontFactor, s.fontFactor, 5e-6);
            EXPECT_EQ(elastic->FLastFontFactor, elastic->FFontFactor);
            EXPECT_EQ(form->ClientWidth(), s.clientWidth);
            EXPECT_EQ(form->ClientHeight(), s.clientHeight);
            // Both ratios are stored in every frame, so all registered controls have to agree on
            // them.
            for (int i = 0; i < elastic->FControlCount; ++i) {
                EXPECT_NEAR(elastic->FFrames[i]->FHorzFactor, s.ratioX, 5e-6);
                EXPECT_NEAR(elastic->FFrames[i]->FVertFactor, s.ratioY, 5e-6);
            }
        }
    }
}

TEST_F(ResizePassTest, ThePassScalesBoundsFromTheBaseValues) {
    StartOn(1696, 921);
    elastic->Resize();
    TControl* image = Control("Image1");
    form->SetBounds(0, 0, 1000, 450);
    elastic->Resize();
    // 753 x 1.27461 = 959.8, 297 x 1.27554 = 378.8, 8 x 1.27554 = 10.2
    EXPECT_EQ(image->Width(), 960);
    EXPECT_EQ(image->Height(), 379);
    EXPECT_EQ(image->Top(), 10);
    // Back at the start size both ratios are 1.0, so the base bounds must return exactly, with no
    // rounding carried over from the larger pass.
    form->SetBounds(0, 0, 788, 361);
    elastic->Resize();
    EXPECT_EQ(image->Width(), 753);
    EXPECT_EQ(image->Height(), 297);
}

TEST_F(ResizePassTest, FontsAtTheDesignSizeKeepTheirSizeUpToRounding) {
    struct Font {
        const char* control;
        int size, expected;
    };
    // On this screen the font factor at the start size is 1.02073, not 1. That is lost in rounding
    // for the smaller sizes (14 x 1.02073 = 14.3 gives 14) but not for the largest (25 x 1.02073 =
    // 25.5 gives 26).
    const Font fonts[] = {{"Label1", 8, 8},
                          {"Label2", 10, 10},
                          {"Label3", 12, 12},
                          {"Label4", 14, 14},
                          {"Label5", 25, 26}};
    for (const Font& f : fonts)
        SetFontSize(f.control, f.size);
    StartOn(1696, 921);
    elastic->Resize();
    for (const Font& f : fonts)
        EXPECT_EQ(FontSize(f.control), f.expected) << f.control;
}

TEST_F(ResizePassTest, APassDuringABorderDragChangesNothing) {
    StartOn(1696, 921);
    int after = 0;
    elastic->OnAfterResize = [&after, this](TObject* sender) {
        EXPECT_EQ(sender, elastic);
        ++after;
    };
    // While FSizing is set, Resize leaves before it takes reference sizes or fires OnAfterResize.
    // The first pass therefore stays outstanding, and the same call runs it once the flag is
    // cleared.
    elastic->FSizing = true;
    elastic->Resize();
    EXPECT_TRUE(elastic->FFirstPass);
    EXPECT_EQ(elastic->FRefClientWidth, 0);
    EXPECT_EQ(after, 0);
    elastic->FSizing = false;
    elastic->Resize();
    EXPECT_EQ(after, 1);
}

TEST_F(ResizePassTest, FontOptionsAndMissingReferences) {
    struct Case {
        const char* what;
        bool elasticFont;
        int scaledFont;
        int designClientWidth;
        int fontSize, refFont;
        double fontFactor;
    };
    // On the design screen at 1000 x 450; the component's font starts at 8 points.
    const Case cases[] = {
        {"scaled", true, 8, 772, 10, 8, 1.29534},
        {"font not elastic", false, 8, 772, 8, 8, 1.29534},
        {"no scaled size", true, 0, 772, 10, 8, 1.29534},
        {"scaled size from another screen", true, 12, 772, 16, 12, 1.29534},
        {"no design client width", true, 8, 0, 8, 8, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reload();
        StartOn(1696, 921);
        elastic->ElasticFont = c.elasticFont;
        elastic->FScaledFontSize = c.scaledFont;
        elastic->DesignFormClientWidth = c.designClientWidth;
        form->SetBounds(0, 0, 1000, 450);
        elastic->Resize();
        EXPECT_EQ(elastic->FRefFontSize, c.refFont);
        EXPECT_EQ(elastic->Font()->Size(), c.fontSize);
        EXPECT_NEAR(elastic->FFontFactor, c.fontFactor, 5e-6);
    }
}

TEST_F(ResizePassTest, AZeroReferenceKeepsTheBaseBounds) {
    StartOn(1696, 921);
    // With no reference size there is nothing to divide by, so the pass has to leave bounds and
    // fonts at their base values instead of failing.
    elastic->DesignFormClientWidth = 0;
    elastic->DesignFormClientHeight = 0;
    form->SetBounds(0, 0, 1000, 450);
    ASSERT_NO_THROW(elastic->Resize());
    EXPECT_EQ(Control("Image1")->Width(), 753);
    EXPECT_EQ(Control("Image1")->Height(), 297);
    EXPECT_EQ(FontSize("EditGrad"), 10);
}

TEST_F(ResizePassTest, ExcludedControlsKeepTheirBaseBounds) {
    StartOn(1696, 921);
    elastic->Resize();
    // The pass turns the exclusion into a cleared FScaleEnabled on the control's frame and empties
    // the list. Frame 0 belongs to Image1, the first control registered.
    elastic->FExcluded.push_back(Control("Image1"));
    form->SetBounds(0, 0, 1000, 450);
    elastic->Resize();
    EXPECT_EQ(Control("Image1")->Width(), 753);
    EXPECT_FALSE(elastic->FFrames[0]->FScaleEnabled);
    EXPECT_TRUE(elastic->FExcluded.empty());
    EXPECT_EQ(Control("Button2")->Width(), 32); // 25 x 1.27461
}

TEST_F(ResizePassTest, AnUninitialisedPassRunsTheStartSetupAndShowsTheControls) {
    struct Case {
        bool keepHidden;
        bool shown;
    };
    // StartOn is skipped on purpose, so FInitialised is still false and Resize has to do the start
    // setup. With FKeepHidden set, the controls stay hidden and FShowPending records that the show
    // is still owed.
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.keepHidden);
        Reload();
        UseScreen(1032, 748);
        elastic->FKeepHidden = c.keepHidden;
        elastic->Resize();
        EXPECT_TRUE(elastic->FInitialised);
        EXPECT_EQ(elastic->FControlCount, 12);
        EXPECT_EQ(elastic->FAspectWidth, 479);
        EXPECT_EQ(elastic->FAspectHeight, 293);
        EXPECT_EQ(elastic->FRefClientWidth, 470);
        EXPECT_EQ(Control("Label3")->Visible(), c.shown);
        EXPECT_EQ(elastic->FHidden, !c.shown);
        EXPECT_EQ(elastic->FShowPending, !c.shown);
    }
}

// A box that logs the order in which controls are hidden and has an AllowHiding switch.
std::vector<std::string>* hiddenLog = nullptr;

class THidingBox : public TWinControl {
    PUBLISHED_CLASS
public:
    using TWinControl::TWinControl;
    // Logs only hides, and only while a test has set hiddenLog.
    void SetVisible(bool value) override {
        if (!value && hiddenLog)
            hiddenLog->push_back(Name());
        TWinControl::SetVisible(value);
    }
    bool AllowHiding = false;
};

// Publishing AllowHiding here makes the switch reachable by its property name, without knowledge
// of the box's class.
const TClassInfo& THidingBox::ClassInfo() {
    static const TClassInfo info = ClassBuilder<THidingBox>("THidingBox", &TWinControl::ClassInfo())
                                       .Boolean("AllowHiding", &THidingBox::AllowHiding)
                                       .Build();
    return info;
}

class HideShowTest : public ::testing::Test {
protected:
    HideShowTest() {
        form->SetName("HideForm");
        elastic = new TElasticForm(form.get());
        hiddenLog = &log;
    }
    // Members are destroyed in reverse order, so log goes before the form and its boxes. Clearing
    // the pointer first keeps a late hide from writing to a destroyed vector.
    ~HideShowTest() override { hiddenLog = nullptr; }

    // Registers the box by hand. FControlList, FFrames and FControlCount must grow together,
    // because a control and its frame share one index. Each box also enters FAlignedControls,
    // whatever its alignment.
    THidingBox* Add(const char* name, TWinControl* parent, TAlign align = alNone) {
        auto* box = new THidingBox(form.get());
        box->SetName(name);
        box->SetParent(parent);
        box->SetAlign(align);
        elastic->FControlList.push_back(box);
        elastic->FAlignedControls.push_back(box);
        elastic->FFrames.push_back(std::make_unique<TefFrame>());
        ++elastic->FControlCount;
        return box;
    }

    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TElasticForm* elastic = nullptr;
    std::vector<std::string> log;
};

TEST_F(HideShowTest, HidesTopLevelAndAlignedControlsBackwards) {
    THidingBox* a = Add("A", form.get());
    THidingBox* b = Add("B", form.get());
    Add("Inner", b);
    Add("AlignedInner", b, alTop);
    THidingBox* c = Add("C", form.get());
    c->AllowHiding = true;
    elastic->HideControls();
    // The order is the reverse of registration. Inner is missing because it is neither a direct
    // child of the form nor aligned; AlignedInner is hidden for its alignment although it sits
    // inside B.
    EXPECT_EQ(log, (std::vector<std::string>{"C", "AlignedInner", "B", "A"}));
    EXPECT_TRUE(a->AllowHiding);
    EXPECT_TRUE(c->AllowHiding);
    EXPECT_TRUE(elastic->FHidden);
    EXPECT_FALSE(a->Visible());
}

TEST_F(HideShowTest, HidingTwiceKeepsTheVisibilityOfTheFirstHide) {
    Add("A", form.get());
    THidingBox* b = Add("B", form.get());
    Add("C", form.get());
    b->SetVisible(false);
    elastic->HideControls();
    // By now all three boxes are invisible. If the second hide recorded visibility again, the show
    // would bring none of them back.
    elastic->HideControls();
    elastic->ShowControls();
    EXPECT_FALSE(elastic->FHidden);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(elastic->FControlList[i]->Visible(), i != 1) << i;
}

class FocusTest : public ResizePassTest {
protected:
    FocusTest() {
        // The form has to be shown and passed once before an edit takes the focus, so each test
        // starts with EditLaenge active.
        StartOn(1696, 921);
        form->Show();
        elastic->Resize();
        Windowed("EditLaenge")->SetFocus();
    }
    TWinControl* Focused() const { return form->ActiveControl(); }
};

TEST_F(FocusTest, ShowControlsFocusesTheNamedControlOnlyWhenNothingHasTheFocus) {
    elastic->EFActiveControl = "EditGrad";
    elastic->ShowControls();
    EXPECT_EQ(Focused(), Windowed("EditLaenge"));

    form->SetActiveControl(nullptr);
    elastic->FRestoreFocus = true;
    elastic->ShowControls();
    EXPECT_EQ(Focused(), Windowed("EditGrad"));
    EXPECT_EQ(win::GetFocus(), Windowed("EditGrad")->Handle());
    EXPECT_FALSE(elastic->FRestoreFocus);
}

TEST_F(FocusTest, ShowControlsLeavesTheFocusForADisabledHiddenOrUnknownControl) {
    const char* names[] = {"EditGrad", "EditAusschlag", "Missing"};
    Windowed("EditGrad")->SetEnabled(false);
    elastic->HideControls();
    int hidden = 0;
    ASSERT_TRUE(TElasticForm::FindInList(&elastic->FControlList, Control("EditAusschlag"), hidden));
    // Set after the hide, which records the visibility itself. The index found in FControlList
    // also selects the frame.
    elastic->FFrames[hidden]->FWasVisible = false; // hidden before the controls were
    for (const char* name : names) {
        SCOPED_TRACE(name);
        form->SetActiveControl(nullptr);
        elastic->EFActiveControl = name;
        elastic->ShowControls();
        EXPECT_EQ(Focused(), nullptr);
        EXPECT_TRUE(Control("Label1")->Visible());
        EXPECT_FALSE(Control("EditAusschlag")->Visible());
    }
}

TEST_F(FocusTest, ThePassFocusesTheNamedControlWhileRestoreFocusIsSet) {
    struct Case {
        const char* name;
        bool restore;
        const char* focused;
        bool restoreAfter;
    };
    const Case cases[] = {
        {"EditGrad", true, "EditGrad", false},
        {"EditGrad", false, "EditLaenge", false},
        // No control of that name: the focus stays where it is, and so does the flag.
        {"Missing", true, "EditLaenge", true},
        {"", true, "EditLaenge", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case may have moved the focus to EditGrad, so it is put back before each
        // pass.
        Windowed("EditLaenge")->SetFocus();
        elastic->EFActiveControl = c.name;
        elastic->FRestoreFocus = c.restore;
        elastic->Resize();
        EXPECT_EQ(Focused(), Windowed(c.focused));
        EXPECT_EQ(elastic->FRestoreFocus, c.restoreAfter);
    }
}

TEST(ExtraProperties, ScaleWithTheClientSizeRatios) {
    auto form = std::make_unique<TForm>(nullptr);
    form->SetName("ExtraForm");
    auto* elastic = new TElasticForm(form.get());
    auto* box = new TWinControl(form.get());
    box->SetBounds(0, 0, 50, 20);
    auto* edit = new TEdit(form.get());
    edit->Font()->SetSize(10);
    form->SetBounds(0, 0, 621, 443); // the frame takes 16 x 38
    ASSERT_EQ(form->ClientWidth(), 605);
    ASSERT_EQ(form->ClientHeight(), 405);
    // No pass has run, so the references are set by hand: 605 / 500 = 1.21 across and 405 / 500 =
    // 0.81 down.
    elastic->FRefClientWidth = 500;
    elastic->FRefClientHeight = 500;
    elastic->FScreenFactorX = 2.0;
    elastic->FScreenFactorY = 0.5;
    // The third value picks the ratio: 0 across, 1 down, 2 the geometric mean of both. A base of
    // -1 means not captured yet; the first scaling then takes the current value times the screen
    // factor and stores it.
    elastic->FExtraProps = {
        {box, {"Width"}, 0, -1},   // captured 50 x 2.0 = 100, set 100 x 1.21
        {box, {"Height"}, 2, 100}, // 100 x sqrt(1.21 x 0.81) = 99
        {edit, {"Font"}, 1, -1},   // the font's size: captured 5, set 5 x 0.81 = 4
        {edit, {"Missing"}, 0, 7}, // ends the pass
        {edit, {"Tag"}, 0, 7},
    };
    elastic->ScaleExtraProperties();
    EXPECT_EQ(box->Width(), 121);
    EXPECT_EQ(elastic->FExtraProps[0].base, 100);
    EXPECT_EQ(box->Height(), 99);
    EXPECT_EQ(edit->Font()->Size(), 4);
    // The Tag entry follows the missing property, so its base of 7 is never applied.
    EXPECT_EQ(edit->Tag(), 0);
}

} // namespace
