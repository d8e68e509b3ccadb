/*
 * Checks the list of controls an elastic component keeps for its form and the records that belong
 * to it. StartRegistry collects the controls, sorts them by alignment and then captures one record
 * for each, in that order, because FFrames[i] describes FControlList[i]. The tests recapture a
 * control from its current bounds or add controls late, and look whether lists, count and records
 * still match by index. Small control classes at the top try the rules for what is registered,
 * what is left out and what is listed apart.
 */
#include "Form1Text.h"

#include "elastic/ElastFrm.h"
#include "elastic/TefFrame.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/classes/FormReader.h"
#include "platform/classes/TBitBtn.h"
#include "platform/classes/TEdit.h"
#include "platform/classes/TLabel.h"
#include "platform/classes/TStatusBar.h"
#include "platform/classes/TStringGrid.h"
#include "platform/classes/TTabSheet.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

// A notebook whose pages the registry leaves out.
class TOvcNotebook : public TWinControl {
    PUBLISHED_CLASS
public:
    using TWinControl::TWinControl;
    int PageIndex = 0;
};

const TClassInfo& TOvcNotebook::ClassInfo() {
    // A function-local static: built on the first call and shared by later ones.
    static const TClassInfo info =
        ClassBuilder<TOvcNotebook>("TOvcNotebook", &TWinControl::ClassInfo())
            .Integer("PageIndex", &TOvcNotebook::PageIndex)
            .Build();
    return info;
}

// A paged control that lists its pages: registered like any control.
class TPagedBox : public TWinControl {
    PUBLISHED_CLASS
public:
    using TWinControl::TWinControl;
    int PageIndex = 0;
    std::string Pages;
};

const TClassInfo& TPagedBox::ClassInfo() {
    // Pages is the difference to TOvcNotebook, which publishes a PageIndex alone.
    static const TClassInfo info = ClassBuilder<TPagedBox>("TPagedBox", &TWinControl::ClassInfo())
                                       .Integer("PageIndex", &TPagedBox::PageIndex)
                                       .String("Pages", &TPagedBox::Pages)
                                       .Build();
    return info;
}

// A status bar under another class name.
class TFooterBar : public TStatusBar {
    PUBLISHED_CLASS
public:
    using TStatusBar::TStatusBar;
};

// Adds no property. The class name is the whole difference to TStatusBar, and it is enough to have
// the bar registered as a control.
const TClassInfo& TFooterBar::ClassInfo() {
    static const TClassInfo info =
        ClassBuilder<TFooterBar>("TFooterBar", &TStatusBar::ClassInfo()).Build();
    return info;
}

// An unnamed control gives an empty string, so one that was registered by mistake would show in
// the comparison.
std::vector<std::string> Names(const std::vector<TControl*>& controls) {
    std::vector<std::string> names;
    for (const TControl* control : controls)
        names.push_back(control->Name());
    return names;
}

// What the start setup leaves behind: the form's controls collected and sorted, one record
// per control stored and captured at the design size.
void StartRegistry(TElasticForm* elastic, TForm* form) {
    // With all factors at 1.0 the captured base values equal the controls' current bounds, which
    // the tests compare directly.
    elastic->FScreenFactorX = elastic->FScreenFactorY = elastic->FFontScreenFactor = 1.0;
    elastic->CollectControls(form);
    // Sorting comes before the records are made: a record is found by its control's index, and
    // sorting reorders FControlList too.
    elastic->SortAlignedControls();
    elastic->FControlCount = elastic->FInitialCount =
        static_cast<int>(elastic->FControlList.size());
    // The slots past FControlCount stay null until late controls fill them, so a walk over FFrames
    // must test for null.
    elastic->FFrames.resize(elastic->FInitialCount + elastic->FSpareFrames);
    for (int i = 0; i < elastic->FControlCount; ++i) {
        auto frame = std::make_unique<TefFrame>();
        TControl* control = elastic->FControlList[i];
        frame->StoreBounds(control);
        frame->FFrameOwner = elastic;
        frame->FWasVisible = control->Visible();
        frame->Capture(control, 1.0, 1.0, 1.0, 1.0);
        elastic->FFrames[i] = std::move(frame);
    }
}

class Form1RegistryTest : public ::testing::Test {
protected:
    Form1RegistryTest() {
        ReadComponentText(form.get(), kForm1Text);
        // The component is created from the form text, so this pointer only borrows it.
        elastic = dynamic_cast<TElasticForm*>(form->FindComponent("ElasticForm1"));
        StartRegistry(elastic, form.get());
    }

    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TElasticForm* elastic = nullptr;
};

TEST_F(Form1RegistryTest, RegistersTheTwelveControlsInResourceOrder) {
    const std::vector<std::string> expected = {"Image1",        "Label1",   "Label2",  "Label3",
                                               "Label4",        "Label5",   "Label6",  "EditLaenge",
                                               "EditAusschlag", "EditGrad", "Button1", "Button2"};
    EXPECT_THAT(Names(elastic->FControlList), ElementsAreArray(expected));
    EXPECT_THAT(Names(elastic->FAlignedControls), ElementsAreArray(expected));
    EXPECT_EQ(elastic->FControlCount, 12);
    // Twelve controls and at least 200 spare slots.
    EXPECT_GE(elastic->FFrames.size(), 212u);
    EXPECT_THAT(elastic->FStatusBars, IsEmpty());
    EXPECT_FALSE(elastic->FStatusBarsPending);
}

TEST_F(Form1RegistryTest, HandleOfControlMatchesWindowedControlsByExactName) {
    auto* edit = dynamic_cast<TEdit*>(form->FindComponent("EditLaenge"));
    EXPECT_EQ(elastic->HandleOfControl("EditLaenge"), edit->Handle());
    // Case counts in the name, and a label has no window handle of its own, so this and the next
    // line give 0.
    EXPECT_EQ(elastic->HandleOfControl("editlaenge"), 0u);
    EXPECT_EQ(elastic->HandleOfControl("Label1"), 0u);
    EXPECT_EQ(elastic->HandleOfControl("Missing"), 0u);
    EXPECT_EQ(elastic->ControlOfHandle(edit->Handle()), edit);
    // A handle of 0 finds no control although labels without a window are registered. The form
    // itself is not in its own registry.
    EXPECT_EQ(elastic->ControlOfHandle(0), nullptr);
    EXPECT_EQ(elastic->ControlOfHandle(form->Handle()), nullptr);
}

// A plain form with its elastic component, and controls placed on it or in containers.
class ControlRegistryTest : public ::testing::Test {
protected:
    ControlRegistryTest() {
        form->SetName("RegistryForm");
        form->SetBounds(0, 0, 400, 300);
        elastic = new TElasticForm(form.get());
    }

    template <class T>
    T* Place(TWinControl* parent, const std::string& name, int left = 0, int top = 0,
             TAlign align = alNone) {
        // The form owns every control placed here, whatever its parent, so nesting does not change
        // who frees it. The alignment is set last, after the bounds that the sort keys come from.
        auto* control = new T(form.get());
        control->SetName(name);
        control->SetParent(parent);
        control->SetBounds(left, top, 20, 10);
        control->SetAlign(align);
        return control;
    }

    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TElasticForm* elastic = nullptr;
};

TEST_F(ControlRegistryTest, CollectsDepthFirstGraphicChildrenFirst) {
    Place<TEdit>(form.get(), "EditA");
    TWinControl* panel = Place<TWinControl>(form.get(), "");
    Place<TEdit>(panel, "Edit1");
    Place<TLabel>(panel, "PanelLabel");
    Place<TEdit>(panel, "Edit2");
    Place<TLabel>(form.get(), "LabelA");
    TWinControl* named = Place<TWinControl>(form.get(), "Box");
    Place<TEdit>(named, "BoxEdit");
    Place<TLabel>(form.get(), "");

    elastic->CollectControls(form.get());
    // LabelA leads although it was created after EditA, and PanelLabel stands before Edit1 in the
    // same way. The unnamed panel and label are missing, but the panel's children take its place;
    // Box is listed ahead of its child.
    EXPECT_THAT(Names(elastic->FControlList),
                ElementsAre("LabelA", "EditA", "PanelLabel", "Edit1", "Edit2", "Box", "BoxEdit"));
}

TEST_F(ControlRegistryTest, LeavesOutPagesButRegistersWhatTheyHold) {
    auto* sheet = Place<TTabSheet>(form.get(), "Sheet1");
    Place<TBitBtn>(sheet, "SheetButton");
    auto* notebook = Place<TOvcNotebook>(form.get(), "Notebook1");
    // Both kinds of page, a plain control and a tab sheet, are left out below the notebook, while
    // the fields on them are kept.
    Place<TEdit>(Place<TWinControl>(notebook, "Page1"), "NoteEdit1");
    Place<TEdit>(Place<TTabSheet>(notebook, "Page2"), "NoteEdit2");
    Place<TPagedBox>(form.get(), "Paged1");

    elastic->CollectControls(form.get());
    EXPECT_THAT(Names(elastic->FControlList),
                ElementsAre("SheetButton", "Notebook1", "NoteEdit1", "NoteEdit2", "Paged1"));
}

TEST_F(ControlRegistryTest, ListsStatusBarsWithoutRegisteringThem) {
    // A status bar needs no name to be listed, and the one inside the panel is found as well.
    auto* unnamed = Place<TStatusBar>(form.get(), "");
    TWinControl* panel = Place<TWinControl>(form.get(), "Panel1");
    auto* named = Place<TStatusBar>(panel, "Status1");
    Place<TFooterBar>(form.get(), "Footer1");

    elastic->CollectControls(form.get());
    // Footer1 descends from TStatusBar but counts as an ordinary control.
    EXPECT_THAT(Names(elastic->FControlList), ElementsAre("Panel1", "Footer1"));
    EXPECT_THAT(elastic->FStatusBars, ElementsAre(unnamed, named));
    EXPECT_TRUE(elastic->FStatusBarsPending);
}

TEST_F(ControlRegistryTest, SortsByAlignmentGroupsAndKeys) {
    Place<TEdit>(form.get(), "None1", 5, 5);
    Place<TEdit>(form.get(), "Client", 40, 40, alClient);
    Place<TEdit>(form.get(), "RightNear", 300, 0, alRight);
    Place<TEdit>(form.get(), "TopA", 0, 0, alTop);
    Place<TEdit>(form.get(), "Bottom300", 0, 300, alBottom);
    Place<TEdit>(form.get(), "Custom", 1, 1, alCustom);
    Place<TEdit>(form.get(), "TopB", 0, 0, alTop);
    Place<TEdit>(form.get(), "LeftFar", 50, 0, alLeft);
    Place<TEdit>(form.get(), "RightFar", 350, 0, alRight);
    Place<TEdit>(form.get(), "Bottom350", 0, 350, alBottom);
    Place<TEdit>(form.get(), "TopC", 0, 30, alTop);
    TWinControl* outer = Place<TWinControl>(form.get(), "Outer", 0, 100);
    Place<TWinControl>(outer, "InnerTop", 0, 20, alTop);
    Place<TEdit>(form.get(), "LeftNear", 10, 0, alLeft);

    elastic->CollectControls(form.get());
    elastic->SortAlignedControls();
    // Groups run top, bottom, left, right, client, then the rest in collecting order, alCustom
    // included. Top and left sort upwards by position, bottom and right downwards, so 350 comes
    // before 300. TopB and TopA tie at 0 and the later one goes first. InnerTop at 20 sorts
    // between them and TopC at 30, although it lies inside Outer.
    const std::vector<std::string> expected = {
        "TopB",    "TopA",     "InnerTop",  "TopC",   "Bottom350", "Bottom300", "LeftNear",
        "LeftFar", "RightFar", "RightNear", "Client", "None1",     "Custom",    "Outer"};
    EXPECT_THAT(Names(elastic->FAlignedControls), ElementsAreArray(expected));
    // The sort writes its order back to the main list, which the record indexes rely on.
    EXPECT_THAT(Names(elastic->FControlList), ElementsAreArray(expected));
}

TEST(FindInList, GivesTheFirstIndexAndWritesItOnlyOnSuccess) {
    // Without an owner the labels can live on the stack.
    TLabel a(nullptr);
    TLabel b(nullptr);
    const std::vector<TControl*> list = {&a, &a, &b, &a, &a, &b};
    int index = -1;
    // A null list is a miss, and a miss leaves index as it was.
    EXPECT_FALSE(TElasticForm::FindInList(nullptr, &b, index));
    EXPECT_EQ(index, -1);
    EXPECT_TRUE(TElasticForm::FindInList(&list, &b, index));
    // b stands at 2 and 5; the first place counts.
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(TElasticForm::FindInList(&list, nullptr, index));
    EXPECT_EQ(index, 2);
}

TEST_F(ControlRegistryTest, HandleOfControlTakesTheLastMatch) {
    auto other = std::make_unique<TForm>(nullptr);
    Place<TEdit>(form.get(), "Twin");
    // Owned by another form but placed on this one, so two registered controls share a name under
    // different owners.
    auto* second = new TEdit(other.get());
    second->SetName("Twin");
    second->SetParent(form.get());
    StartRegistry(elastic, form.get());

    // The later of the two matches wins, unlike FindInList, which gives the first.
    EXPECT_EQ(elastic->HandleOfControl("Twin"), second->Handle());
    EXPECT_EQ(elastic->ControlOfHandle(second->Handle()), second);
}

struct RecaptureCase {
    const char* what;
    double horzFactor;
    double vertFactor;
    int left, width, top, height; // base values expected afterwards
    bool restTaken;               // visibility and font size, after the bounds
};

class RecaptureControlTest : public ControlRegistryTest,
                             public ::testing::WithParamInterface<RecaptureCase> {};

TEST_P(RecaptureControlTest, DividesTheBoundsByTheLastFactors) {
    const RecaptureCase& c = GetParam();
    // A plain windowed control: an edit would refit its height to its font.
    TWinControl* edit = Place<TWinControl>(form.get(), "Box1");
    // These bounds become the record's base values, so they are what a skipped step leaves behind:
    // left 7, top 8, width 9, height 10.
    edit->SetBounds(7, 8, 9, 10);
    StartRegistry(elastic, form.get());
    // Box1 is the one registered control, so its record is at index 0.
    TefFrame& record = *elastic->FFrames[0];
    record.FHorzFactor = c.horzFactor;
    record.FVertFactor = c.vertFactor;
    const int fontBefore = record.FFontSize;
    edit->SetBounds(101, 30, 50, 45);
    edit->Hide();
    edit->Font()->SetSize(14);

    // A zero factor must not raise. It ends the recapture where it is met: values written before
    // it stay, and those that would follow are left out.
    EXPECT_NO_THROW(elastic->RecaptureControl(edit));
    EXPECT_EQ(record.FBaseLeft, c.left);
    EXPECT_EQ(record.FBaseWidth, c.width);
    EXPECT_EQ(record.FBaseTop, c.top);
    EXPECT_EQ(record.FBaseHeight, c.height);
    // The control was hidden after the capture, so the record turns false if the recapture gets as
    // far as the visibility.
    EXPECT_EQ(record.FWasVisible, !c.restTaken);
    EXPECT_EQ(record.FFontSize, c.restTaken ? 14 : fontBefore);
}

// 101 / 2 = 50.5 goes to the even 50, 50 / 2 = 25, 30 / 1.5 = 20 and 45 / 1.5 = 30. With a zero
// horizontal factor the usable vertical one is not applied either; with a zero vertical factor
// left and width are already taken.
INSTANTIATE_TEST_SUITE_P(
    Factors, RecaptureControlTest,
    ::testing::Values(RecaptureCase{"HalvesToEven", 2.0, 1.5, 50, 25, 20, 30, true},
                      RecaptureCase{"ZeroHorizontalDropsTheStep", 0.0, 1.5, 7, 9, 8, 10, false},
                      RecaptureCase{"ZeroVerticalKeepsWhatWasWritten", 2.0, 0.0, 50, 25, 8, 10,
                                    false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ControlRegistryTest, RecaptureOfTheFormTakesTheComponentFontOnly) {
    Place<TEdit>(form.get(), "Edit1");
    StartRegistry(elastic, form.get());
    const int baseLeft = elastic->FFrames[0]->FBaseLeft;
    // When the form is recaptured, the reference size comes from the component's own font.
    elastic->Font()->SetSize(17);
    elastic->RecaptureControl(form.get());
    EXPECT_EQ(elastic->FRefFontSize, 17);
    EXPECT_EQ(elastic->FFrames[0]->FBaseLeft, baseLeft);

    // Placed after the start and not added, so it has no record; recapturing it must neither raise
    // nor change the record of Edit1.
    TEdit* stranger = Place<TEdit>(form.get(), "Stranger", 90, 90);
    EXPECT_NO_THROW(elastic->RecaptureControl(stranger));
    EXPECT_EQ(elastic->FFrames[0]->FBaseLeft, baseLeft);
}

TEST_F(ControlRegistryTest, RecaptureRewritesOnlyTheCapturedColumnsAndPanels) {
    auto* grid = Place<TStringGrid>(form.get(), "Grid1");
    grid->SetColCount(2);
    grid->SetColWidths(0, 40);
    grid->SetColWidths(1, 60);
    // A TFooterBar, because a plain TStatusBar would be listed apart and get no record.
    auto* bar = Place<TFooterBar>(form.get(), "Footer1");
    bar->Panels()->Add()->SetWidth(30);
    bar->Panels()->Add()->SetWidth(50);
    StartRegistry(elastic, form.get());
    // The third column and the third panel arrive after the capture, so the records hold two
    // widths each.
    grid->SetColCount(3);
    grid->SetColWidths(2, 80);
    bar->Panels()->Add()->SetWidth(70);
    for (auto& frame : elastic->FFrames) {
        if (frame)
            frame->FHorzFactor = 2.0;
    }

    elastic->RecaptureControl(grid);
    elastic->RecaptureControl(bar);
    const TefFrame& gridRecord = *elastic->FFrames[0];
    EXPECT_THAT(gridRecord.FColWidths, ElementsAre(20, 30));
    EXPECT_EQ(grid->ColWidths(2), 80);
    const TefFrame& barRecord = *elastic->FFrames[1];
    EXPECT_THAT(barRecord.FPanelWidths, ElementsAre(15, 25));
    // The bar's own panels are rewritten too, 30 to 15, while the panel without a captured width
    // keeps 70.
    EXPECT_EQ(bar->Panels()->Items(0)->Width(), 15);
    EXPECT_EQ(bar->Panels()->Items(2)->Width(), 70);
}

TEST_F(ControlRegistryTest, RecaptureLeavesColumnsAloneWhenTheGridSizesItselfOrHasNoData) {
    auto* grid = Place<TStringGrid>(form.get(), "Grid1");
    grid->SetColCount(2);
    grid->SetColWidths(0, 40);
    grid->SetColWidths(1, 60);
    StartRegistry(elastic, form.get());
    TefFrame& record = *elastic->FFrames[0];
    record.FHorzFactor = 2.0;
    // Either condition is enough to skip the columns: in the first case the grid sizes itself
    // although data is active, in the second only the data is missing.
    const struct {
        bool selfResize;
        bool dataActive;
    } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
        elastic->DBGridSelfResize = c.selfResize;
        record.FDataActive = c.dataActive;
        elastic->RecaptureControl(grid);
        EXPECT_THAT(record.FColWidths, ElementsAre(40, 60)) << c.selfResize;
    }
}

TEST_F(ControlRegistryTest, AddControlInsertsAnUnalignedFormControlBehindTheAlignedOnes) {
    Place<TEdit>(form.get(), "Edit1", 10, 10);
    TWinControl* panel = Place<TWinControl>(form.get(), "Panel1", 50, 50);
    StartRegistry(elastic, form.get());
    // Resized after the start, so that the design size taken by AddControl, 500 x 420, can be told
    // from the 400 x 300 the form began with.
    form->SetBounds(0, 0, 500, 420);

    TEdit* late = Place<TEdit>(form.get(), "Late", 33, 44);
    elastic->AddControl(late);
    EXPECT_THAT(Names(elastic->FControlList), ElementsAre("Edit1", "Panel1", "Late"));
    EXPECT_THAT(Names(elastic->FAlignedControls), ElementsAre("Edit1", "Panel1", "Late"));
    EXPECT_EQ(elastic->FControlCount, 3);
    EXPECT_EQ(elastic->FFrames[2]->FBaseLeft, 33);
    EXPECT_EQ(elastic->FFrames[2]->FBaseTop, 44);
    EXPECT_EQ(elastic->FScreenFactorX, 1.0);
    EXPECT_EQ(elastic->FFontScreenFactor, 1.0);
    EXPECT_EQ(elastic->DesignFormWidth, 500);
    EXPECT_EQ(elastic->DesignFormHeight, 420);
    EXPECT_EQ(elastic->DesignFormClientWidth, form->ClientWidth());
    EXPECT_EQ(elastic->FRefClientWidth, form->ClientWidth());
    EXPECT_EQ(elastic->FRefClientHeight, form->ClientHeight());

    // Nested lies on the panel and not on the form, so it joins FControlList while
    // FAlignedControls keeps its three entries.
    TEdit* nested = Place<TEdit>(panel, "Nested", 3, 4);
    elastic->AddControl(nested);
    EXPECT_THAT(Names(elastic->FControlList), ElementsAre("Edit1", "Panel1", "Late", "Nested"));
    EXPECT_THAT(Names(elastic->FAlignedControls), ElementsAre("Edit1", "Panel1", "Late"));
    EXPECT_EQ(elastic->FFrames[3]->FBaseLeft, 3);
}

TEST_F(ControlRegistryTest, AddControlResortsAndEachRecordFollowsItsControl) {
    TEdit* shown = Place<TEdit>(form.get(), "Shown", 10, 10);
    TEdit* hidden = Place<TEdit>(form.get(), "Hidden", 20, 20);
    hidden->Hide();
    Place<TEdit>(form.get(), "Top1", 0, 0, alTop);
    StartRegistry(elastic, form.get());
    // Moved after its record was taken at 10: the record must say 15 once AddControl has run.
    shown->SetLeft(15);

    TEdit* footer = Place<TEdit>(form.get(), "Footer", 0, 280, alBottom);
    // The sort puts Footer at index 1, so Shown and Hidden move back by one and their records have
    // to move along.
    elastic->AddControl(footer);
    EXPECT_THAT(Names(elastic->FControlList), ElementsAre("Top1", "Footer", "Shown", "Hidden"));
    EXPECT_THAT(Names(elastic->FAlignedControls), ElementsAre("Top1", "Footer", "Shown", "Hidden"));
    // The false belongs to Hidden, which went from index 2 to 3.
    const std::vector<bool> wasVisible = {true, true, true, false};
    for (int i = 0; i < 4; ++i) {
        const TefFrame& record = *elastic->FFrames[i];
        EXPECT_EQ(record.FBaseLeft, elastic->FControlList[i]->Left()) << i;
        EXPECT_EQ(record.FBaseTop, elastic->FControlList[i]->Top()) << i;
        EXPECT_EQ(record.FWasVisible, wasVisible[i]) << i;
    }
}

TEST_F(ControlRegistryTest, LateRegistrationsBeyondTheSpareRecordsStayAligned) {
    TWinControl* panel = Place<TWinControl>(form.get(), "Panel1");
    StartRegistry(elastic, form.get());
    // Goes 30 past the spare slots, so FFrames has to grow while controls are added.
    const int added = elastic->FSpareFrames + 30;
    for (int i = 0; i < added; ++i) {
        // Alternates between a control on the form, which also enters FAlignedControls, and one on
        // the panel, which does not. Every label gets its own position, so a record that slipped
        // by one place shows.
        TWinControl* parent = i % 2 ? panel : form.get();
        elastic->AddControl(Place<TLabel>(parent, "Label" + std::to_string(i), i, i + 1));
    }
    // The extra one is Panel1.
    ASSERT_EQ(elastic->FControlCount, added + 1);
    ASSERT_EQ(elastic->FControlList.size(), static_cast<std::size_t>(added + 1));
    for (int i = 0; i < elastic->FControlCount; ++i) {
        // Stops the test before a missing record is dereferenced.
        ASSERT_NE(elastic->FFrames[i], nullptr) << i;
        EXPECT_EQ(elastic->FFrames[i]->FBaseLeft, elastic->FControlList[i]->Left()) << i;
        EXPECT_EQ(elastic->FFrames[i]->FBaseTop, elastic->FControlList[i]->Top()) << i;
    }
}

TEST_F(ControlRegistryTest, AddingAFormRegistersItsControlsWithRecords) {
    TWinControl* panel = Place<TWinControl>(form.get(), "Panel1");
    StartRegistry(elastic, form.get());
    auto* inner = new TForm(form.get());
    inner->SetName("Inner");
    inner->SetParent(panel);
    auto* bar = new TStatusBar(inner);
    bar->SetParent(inner);
    // Place makes the outer form the owner; it is the parent that puts these fields under Inner.
    Place<TEdit>(inner, "InnerEdit1", 5, 6);
    Place<TEdit>(inner, "InnerEdit2", 7, 8);

    elastic->AddControl(inner);
    // One call brings in the inner form and the two fields on it, each with a record. The status
    // bar goes to its own list and does not count, which leaves four.
    EXPECT_THAT(Names(elastic->FControlList),
                ElementsAre("Panel1", "Inner", "InnerEdit1", "InnerEdit2"));
    EXPECT_EQ(elastic->FControlCount, 4);
    EXPECT_EQ(elastic->FFrames[3]->FBaseLeft, 7);
    EXPECT_EQ(elastic->FFrames[3]->FBaseTop, 8);
    EXPECT_THAT(elastic->FStatusBars, ElementsAre(bar));
}

} // namespace
