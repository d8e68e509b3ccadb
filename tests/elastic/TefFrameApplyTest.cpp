/*
 * Runs TefFrame::Apply on controls and checks the bounds, fonts, columns and row heights it sets.
 * A test first fills a record with base values, through Record() or field by field, and then
 * applies it. The factors of a pass are its client size over the reference size, while the font
 * factor is a separate argument. Scaled values are computed from the record and not from the
 * control's present state, so one record serves any number of passes. Options and some factors sit
 * in the shared elastic object, which the record reaches through FFrameOwner.
 */
#include "ElasticFrameFixture.h"

#include "platform/classes/TBitBtn.h"
#include "platform/classes/TColumn.h"
#include "platform/classes/TDBGrid.h"
#include "platform/classes/TDataSource.h"
#include "platform/classes/TEdit.h"
#include "platform/classes/THeaderControl.h"
#include "platform/classes/TImage.h"
#include "platform/classes/TLabel.h"
#include "platform/classes/TPageControl.h"
#include "platform/classes/TStatusBar.h"
#include "platform/classes/TStringGrid.h"
#include "platform/classes/TToolBar.h"

#include <gmock/gmock.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

struct Bounds {
    int left, top, width, height;
    bool operator==(const Bounds&) const = default;
};

// GoogleTest finds this overload through the namespace of its argument, so it has to stay beside
// Bounds. Without it a failed comparison would print raw bytes.
void PrintTo(const Bounds& b, std::ostream* os) {
    *os << b.left << ", " << b.top << ", " << b.width << ", " << b.height;
}

Bounds BoundsOf(const TControl* control) {
    return {control->Left(), control->Top(), control->Width(), control->Height()};
}

// The column count is read at the time of the call, so a column added after the capture appears in
// the result too.
std::vector<int> ColumnWidths(const TCustomGrid* grid) {
    std::vector<int> widths;
    for (int i = 0; i < grid->ColCount(); ++i)
        widths.push_back(grid->ColWidths(i));
    return widths;
}

// The calculator window's reference client size and the pass that enlarges it to the client
// size 1158 x 646 (outer 1174 x 684).
constexpr int kRefWidth = 772;
constexpr int kRefHeight = 323;
constexpr double kEnlargedFontFactor = 1174.0 / 772;
constexpr double kDesignFontFactor = 788.0 / 772;

// A grid whose frame and scroll bars take `border` pixels off each client extent.
class TBorderedGrid : public TStringGrid {
public:
    TBorderedGrid(TComponent* owner, int border) : TStringGrid(owner), FBorder(border) {}
    // Derived from the present size, so a grid widened from 200 to 300 with a border of 4 goes
    // from 196 to 296 inside.
    int ClientWidth() const override { return Width() - FBorder; }
    int ClientHeight() const override { return Height() - FBorder; }

private:
    int FBorder;
};

class TefFrameApplyTest : public ElasticFrameTest {
protected:
    // Neutral screen factors: the expected numbers then follow from the arguments of the pass.
    TefFrameApplyTest() {
        elastic->FScreenFactorX = 1.0;
        elastic->FFontScreenFactor = 1.0;
    }

    // Records the control's current bounds and fonts as its base values.
    void Record(TefFrame& record, TControl* control) {
        record.FFrameOwner = elastic;
        record.StoreBounds(control);
        // Factors of 1.0 mean that the present size counts as unscaled. A control that a pass has
        // already enlarged would be recorded at its enlarged size.
        record.Capture(control, 1.0, 1.0, 1.0, 1.0);
    }

    // A client size equal to the reference size gives 1.0 in both directions, which leaves only
    // the font or grid rule to act. The three flags switch the horizontal, vertical and font parts
    // of the pass.
    static void ApplyAt(TefFrame& record, TControl* control, int clientWidth, int clientHeight,
                        double fontFactor, bool horizontal = true, bool vertical = true,
                        bool fonts = true) {
        record.Apply(horizontal, vertical, fonts, clientWidth, clientHeight, kRefWidth, kRefHeight,
                     fontFactor, 1.0, control);
    }

    // The factors are 1.5 across and 2.0 down. As they differ, a mix-up of the two directions
    // would show in the results.
    static void ApplyEnlarged(TefFrame& record, TControl* control) {
        ApplyAt(record, control, 1158, 646, kEnlargedFontFactor);
    }

    // A grid recorded by hand: base bounds 0, 0, 200, 100 and three columns 100, 50, 70 wide.
    template <class Grid> Grid* RecordedGrid(TefFrame& record) {
        // The fields are written directly, so the base values do not depend on what Capture would
        // decide. FCustomColumns has to be true, since a pass leaves the columns alone otherwise,
        // and FColumnCount has to match the grid, since another count makes Apply capture again.
        auto* grid = Place<Grid>(0, 0, 200, 100);
        grid->SetColCount(3);
        const std::vector<int> widths = {100, 50, 70};
        for (int i = 0; i < 3; ++i)
            grid->SetColWidths(i, widths[i]);
        grid->SetDefaultRowHeight(20);
        grid->SetRowHeights(0, 24);
        record.FFrameOwner = elastic;
        record.StoreBounds(grid);
        record.FColumnCount = 3;
        record.FColWidths = widths;
        record.FCustomColumns = true;
        record.FDefaultRowHeight = 20;
        record.FTitleRowHeight = 24;
        record.FTitleRatio = 1.0;
        record.FFontSize = 10;
        return grid;
    }
};

enum class Kind { Image, Label, Edit, BitBtn };

struct WorkedExampleRow {
    const char* name;
    Kind kind;
    Bounds base;
    int font;
    Bounds enlarged;
    int enlargedFont;
};

// Labels and edits are fixed-size here, so their final bounds are the scaled ones.
TEST_F(TefFrameApplyTest, TheCalculatorWindowScalesFromItsBaseValuesAndReturnsAtTheDesignSize) {
    // Positions and sizes round halves to the even neighbour: 407 x 1.5 = 610.5 gives 610, but 637
    // x 1.5 = 955.5 gives 956. A font of 8 becomes 8 x 1.5207 = 12.17, so 12.
    const WorkedExampleRow rows[] = {
        {"Image1", Kind::Image, {0, 8, 753, 297}, 8, {0, 16, 1130, 594}, 12},
        {"Label1", Kind::Label, {734, 112, 7, 20}, 12, {1101, 224, 10, 40}, 18},
        {"Label2", Kind::Label, {638, 147, 25, 16}, 10, {957, 294, 38, 32}, 15},
        {"Label3", Kind::Label, {456, 92, 25, 16}, 10, {684, 184, 38, 32}, 15},
        {"Label4", Kind::Label, {16, 8, 610, 24}, 14, {24, 16, 915, 48}, 21},
        {"Label5", Kind::Label, {168, 296, 117, 13}, 8, {252, 592, 176, 26}, 12},
        {"Label6", Kind::Label, {312, 296, 88, 13}, 8, {468, 592, 132, 26}, 12},
        {"EditLaenge", Kind::Edit, {407, 88, 40, 24}, 10, {610, 176, 60, 48}, 15},
        {"EditAusschlag", Kind::Edit, {592, 144, 42, 24}, 10, {888, 288, 63, 48}, 15},
        {"EditGrad", Kind::Edit, {696, 112, 33, 24}, 10, {1044, 224, 50, 48}, 15},
        {"Button1", Kind::BitBtn, {637, 172, 25, 25}, 8, {956, 344, 38, 50}, 12},
        {"Button2", Kind::BitBtn, {731, 140, 25, 24}, 8, {1096, 280, 38, 48}, 12},
    };
    for (const WorkedExampleRow& row : rows) {
        SCOPED_TRACE(row.name);
        TControl* control = nullptr;
        switch (row.kind) {
        case Kind::Image:
            control = new TImage(form.get());
            break;
        case Kind::Label: {
            auto* label = new TLabel(form.get());
            // Switched off before the bounds are set; otherwise the label could take the size of
            // its text in place of the base size from the table.
            label->SetAutoSize(false);
            control = label;
            break;
        }
        case Kind::Edit: {
            auto* edit = new TEdit(form.get());
            edit->SetAutoSize(false);
            control = edit;
            break;
        }
        case Kind::BitBtn:
            control = new TBitBtn(form.get());
            break;
        }
        control->SetParent(form.get());
        control->Font()->SetSize(row.font);
        control->SetBounds(row.base.left, row.base.top, row.base.width, row.base.height);
        TefFrame record;
        Record(record, control);

        ApplyEnlarged(record, control);
        EXPECT_EQ(BoundsOf(control), row.enlarged);
        EXPECT_EQ(control->Font()->Size(), row.enlargedFont);

        // The control is enlarged at this point, yet factors of 1.0 bring its base bounds back,
        // because they apply to the record. Label1 goes from a width of 10 to 7; a pass that
        // scaled the present width would leave it at 10.
        ApplyAt(record, control, kRefWidth, kRefHeight, kDesignFontFactor);
        EXPECT_EQ(BoundsOf(control), row.base);
        EXPECT_EQ(control->Font()->Size(), row.font);
    }
}

TEST_F(TefFrameApplyTest, AutoSizedLabelsAndEditsRemeasureInTheirNewFonts) {
    // What a fresh control of the same kind measures in the enlarged font.
    auto* label = Place<TLabel>(0, 0, 0, 0);
    label->SetCaption("Ausschlag in mm");
    label->Font()->SetSize(12);
    // Set after the caption and the font, since both can resize a label that sizes itself and so
    // undo earlier bounds.
    label->SetBounds(734, 112, 7, 20);
    auto* edit = Place<TEdit>(407, 88, 40, 24);
    edit->Font()->SetSize(10);
    edit->SetBounds(407, 88, 40, 24);
    auto* measuredLabel = Place<TLabel>(0, 0, 0, 0);
    measuredLabel->SetCaption(label->Caption());
    // The pass turns font 12 into 18.2, so 18, and font 10 into 15.2, so 15. Measuring fresh
    // controls at these sizes keeps pixel numbers that depend on font metrics out of the test.
    measuredLabel->Font()->SetSize(18);
    auto* measuredEdit = Place<TEdit>(0, 0, 0, 0);
    measuredEdit->Font()->SetSize(15);

    TefFrame labelRecord, editRecord;
    Record(labelRecord, label);
    Record(editRecord, edit);
    ApplyEnlarged(labelRecord, label);
    ApplyEnlarged(editRecord, edit);

    EXPECT_EQ(BoundsOf(label),
              (Bounds{1101, 224, measuredLabel->Width(), measuredLabel->Height()}));
    // An edit takes only its height from the font; its width is the scaled 40 x 1.5 = 60. The
    // label above takes both extents from its text.
    EXPECT_EQ(BoundsOf(edit), (Bounds{610, 176, 60, measuredEdit->Height()}));
    // The setting has to survive the pass, or a later caption or font change would no longer
    // resize the control.
    EXPECT_TRUE(label->AutoSize());
    EXPECT_TRUE(edit->AutoSize());
}

TEST_F(TefFrameApplyTest, AFixedLabelGrowsToItsTextButNeverBelowItsScaledBounds) {
    struct Case {
        const char* caption;
        bool autoSize;
    };
    const Case cases[] = {{"WWWWWWWWWWWWWWW", false}, {"abcdefgh", false}, {"abcdefgh", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        auto* label = Place<TLabel>(0, 0, 0, 0);
        label->SetCaption(c.caption);
        label->Font()->SetSize(8);
        // Read while the label still sizes itself to its caption; the bounds set below would hide
        // the measured text size.
        const Bounds text = BoundsOf(label);
        label->SetAutoSize(c.autoSize);
        label->SetBounds(30, 40, 60, 20);
        TefFrame record;
        Record(record, label);

        // All factors are 1.0, so a change in size can come only from the text.
        ApplyAt(record, label, kRefWidth, kRefHeight, 1.0);

        // Width and height are compared separately, so a fixed label may grow in one direction and
        // keep its base value of 60 or 20 in the other.
        const Bounds expected =
            c.autoSize ? Bounds{30, 40, text.width, text.height}
                       : Bounds{30, 40, std::max(60, text.width), std::max(20, text.height)};
        EXPECT_EQ(BoundsOf(label), expected);
        EXPECT_EQ(label->AutoSize(), c.autoSize);
    }
}

TEST_F(TefFrameApplyTest, AnUnscaledDirectionGetsItsBaseValuesAndKeepsItsFactor) {
    struct Case {
        bool horizontal, vertical, fonts;
        Bounds bounds;
        int font;
        double horzFactor, vertFactor, appliedFontFactor, horzResize;
    };
    // With the horizontal part off, left and width return to 637 and 25, not to the 956 and 38 of
    // the first pass, while FHorzFactor keeps 1.5. Fonts behave differently: with their part off
    // the size stays at 12 from the first pass and does not return to 8. FHorzResize describes the
    // current pass alone, so it is 1.0 when the horizontal part is off.
    const Case cases[] = {
        {false, true, true, {637, 516, 25, 75}, 16, 1.5, 3.0, 2.0, 1.0},
        {true, false, true, {1274, 172, 50, 25}, 16, 2.0, 2.0, 2.0, 2.0},
        {true, true, false, {1274, 516, 50, 75}, 12, 2.0, 3.0, kEnlargedFontFactor, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.horizontal << c.vertical << c.fonts);
        auto* button = Place<TBitBtn>(637, 172, 25, 25);
        button->Font()->SetSize(8);
        TefFrame record;
        Record(record, button);
        // This pass leaves 1.5, 2.0 and 1.5207 in the record, so a factor that the second pass
        // keeps can be told from one that it resets.
        ApplyEnlarged(record, button);

        ApplyAt(record, button, 2 * kRefWidth, 3 * kRefHeight, 2.0, c.horizontal, c.vertical,
                c.fonts);

        EXPECT_EQ(BoundsOf(button), c.bounds);
        EXPECT_EQ(button->Font()->Size(), c.font);
        EXPECT_DOUBLE_EQ(record.FHorzFactor, c.horzFactor);
        EXPECT_DOUBLE_EQ(record.FVertFactor, c.vertFactor);
        EXPECT_DOUBLE_EQ(record.FAppliedFontFactor, c.appliedFontFactor);
        EXPECT_DOUBLE_EQ(elastic->FHorzResize, c.horzResize);
    }
}

TEST_F(TefFrameApplyTest, FontsTakeTheirBaseSizeTimesTheFactorWithHalvesGoingDown) {
    struct Case {
        double factor;
        int font, tabFont, extraFont;
    };
    // A font of 9 at 1.5 gives 13.5 and goes down to 13, where rounding to even would give 14. At
    // 1.5207 it gives 13.69, so 14.
    const Case cases[] = {{1.5, 13, 15, 18}, {kEnlargedFontFactor, 14, 15, 18}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        auto* pages = Place<TPageControl>(0, 0, 200, 100);
        pages->Font()->SetSize(9);
        pages->TabFont()->SetSize(10);
        // A label's focus control lends it an extra font.
        auto* edit = Place<TEdit>(0, 0, 40, 24);
        edit->Font()->SetSize(12);
        auto* label = Place<TLabel>(0, 0, 40, 16);
        label->SetFocusControl(edit);
        TefFrame pagesRecord, labelRecord;
        Record(pagesRecord, pages);
        Record(labelRecord, label);

        ApplyAt(pagesRecord, pages, kRefWidth, kRefHeight, c.factor);
        // The edit has no record of its own here. Its font grows from 12 to 18 because the label's
        // record holds the font of the focus control as well, and applying that record sets it.
        ApplyAt(labelRecord, label, kRefWidth, kRefHeight, c.factor);

        EXPECT_EQ(pages->Font()->Size(), c.font);
        EXPECT_EQ(pages->TabFont()->Size(), c.tabFont);
        EXPECT_EQ(edit->Font()->Size(), c.extraFont);
    }
}

TEST_F(TefFrameApplyTest, AToolBarKeepsItsFontAndScalesItsButtonsByTheFactorAcrossIt) {
    struct Case {
        int width, height, buttonHeight, buttonWidth;
    };
    // A wide bar uses the vertical factor: 22 x 2.0 = 44 and 23 x 2.0 = 46. A tall one uses the
    // horizontal factor: 22 x 1.5 = 33, and 23 x 1.5 = 34.5 goes to the even 34. A square bar is
    // treated like a tall one.
    const Case cases[] = {{300, 30, 44, 46}, {30, 300, 33, 34}, {100, 100, 33, 34}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        auto* bar = Place<TToolBar>(0, 0, c.width, c.height);
        bar->Font()->SetSize(8);
        TefFrame record;
        Record(record, bar);
        // The expected button sizes are computed from 22 and 23, so the test stops here if the bar
        // starts with other values.
        ASSERT_EQ(record.FButtonHeight, 22);
        ASSERT_EQ(record.FButtonWidth, 23);

        ApplyEnlarged(record, bar);

        EXPECT_EQ(bar->ButtonHeight(), c.buttonHeight);
        EXPECT_EQ(bar->ButtonWidth(), c.buttonWidth);
        EXPECT_EQ(bar->Font()->Size(), 8);
    }
}

TEST_F(TefFrameApplyTest, StatusPanelsScaleOnlyHorizontallyAndOnlyTheCapturedOnes) {
    for (const bool horizontal : {true, false}) {
        SCOPED_TRACE(horizontal);
        auto* bar = Place<TStatusBar>(0, 300, 400, 20);
        bar->Panels()->Add()->SetWidth(75);
        bar->Panels()->Add()->SetWidth(100);
        TefFrame record;
        Record(record, bar);
        // Added after the capture, so the record knows only two panels and this one keeps its 50
        // pixels in both runs.
        bar->Panels()->Add()->SetWidth(50);

        ApplyAt(record, bar, 1158, 646, 1.0, horizontal);

        std::vector<int> widths;
        for (int i = 0; i < bar->Panels()->Count(); ++i)
            widths.push_back(bar->Panels()->Items(i)->Width());
        // 75 x 1.5 = 112.5 goes to the even 112. Without the horizontal part the panels keep 75
        // and 100, although the client width has changed.
        EXPECT_THAT(widths, horizontal ? ElementsAre(112, 150, 50) : ElementsAre(75, 100, 50));
    }
}

TEST_F(TefFrameApplyTest, HeaderSectionsFollowTheHorizontalFactorOfThisPass) {
    auto* header = Place<THeaderControl>(0, 0, 400, 20);
    header->Sections()->Add()->SetWidth(10);
    header->Sections()->Add()->SetWidth(200);
    Record(frame, header);

    ApplyAt(frame, header, 965, kRefHeight, 1.0); // 965 / 772 = 1.25
    EXPECT_DOUBLE_EQ(elastic->FHorzResize, 1.25);
    // 10 x 1.25 = 12.5 goes to the even 12.
    EXPECT_EQ(header->Sections()->Items(0)->Width(), 12);
    EXPECT_EQ(header->Sections()->Items(1)->Width(), 250);

    // The factor of the pass falls back to 1.0, but the sections are not touched: the first one
    // stays at 12 and does not return to its base width of 10.
    ApplyAt(frame, header, 1158, kRefHeight, 1.0, false);
    EXPECT_DOUBLE_EQ(elastic->FHorzResize, 1.0);
    EXPECT_EQ(header->Sections()->Items(0)->Width(), 12);
}

// Base width 200, new width 300: the border keeps its pixels and the inner width is scaled.
TEST_F(TefFrameApplyTest, GridColumnsScaleByTheInnerWidthBesideTheBorder) {
    struct Case {
        int border, column;
    };
    // Columns start 64 wide. Without a border they become 64 x 300 / 200 = 96. With a border of 4
    // the inner widths count, 64 x 296 / 196 = 96.65, so 97. A border of 200 leaves a base inner
    // width of 0, which cannot be a divisor, and the plain ratio of 1.5 gives 96 again.
    const Case cases[] = {{0, 96}, {4, 97}, {200, 96}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.border);
        auto* grid = new TBorderedGrid(form.get(), c.border);
        grid->SetParent(form.get());
        grid->SetBounds(0, 0, 200, 100);
        grid->SetColCount(3);
        TefFrame record;
        Record(record, grid);

        ApplyAt(record, grid, 1158, kRefHeight, 1.0);

        EXPECT_THAT(ColumnWidths(grid), ElementsAre(c.column, c.column, c.column));
    }
}

TEST_F(TefFrameApplyTest, AGridInTheDefaultLayoutKeepsItsColumns) {
    auto* grid = Place<TStringGrid>(0, 0, 200, 100);
    grid->SetColCount(2);
    Record(frame, grid);
    // The test rests on this flag: when it is false the pass skips the column widths, so they stay
    // at 64 although the grid itself grows.
    ASSERT_FALSE(frame.FCustomColumns);

    ApplyEnlarged(frame, grid);

    EXPECT_THAT(ColumnWidths(grid), ElementsAre(64, 64));
}

TEST_F(TefFrameApplyTest, AGridThatGainedAColumnIsRecapturedBeforeItsColumnsAreSet) {
    auto* grid = Place<TStringGrid>(0, 0, 200, 100);
    grid->SetColCount(3);
    grid->Font()->SetSize(8);
    Record(frame, grid);
    // The count no longer matches the captured 3, and the fourth column has no base width until
    // the pass captures again. All four then become 64 x 1.5 = 96, and the font is scaled just
    // once, from 8 to 12.
    grid->SetColCount(4);

    ApplyAt(frame, grid, 1158, kRefHeight, 1.5);

    EXPECT_EQ(frame.FColumnCount, 4);
    EXPECT_THAT(ColumnWidths(grid), ElementsAre(96, 96, 96, 96));
    EXPECT_EQ(grid->Font()->Size(), 12);
}

TEST_F(TefFrameApplyTest, AGridWithoutFontResizeGetsItsCapturedFontsBack) {
    auto* grid = Place<TDBGrid>(0, 0, 200, 100);
    grid->Font()->SetSize(8);
    grid->TitleFont()->SetSize(10);
    frame.FFrameOwner = elastic;
    frame.StoreBounds(grid);
    frame.FFontSize = 8;
    frame.FTitleFontSize = 10;
    // Taken from the grid itself, so a differing count gives the pass no cause to capture again.
    frame.FColumnCount = grid->ColCount();
    frame.FDataActive = false;
    elastic->GridFontResize = false;
    // The present sizes differ from the recorded ones, so 8 and 10 at the end must come from the
    // record. The factor of 1.5 given to the pass is not used, and the record notes 1.0 as the
    // applied one.
    grid->Font()->SetSize(20);
    grid->TitleFont()->SetSize(20);

    ApplyAt(frame, grid, kRefWidth, kRefHeight, 1.5);

    EXPECT_EQ(grid->Font()->Size(), 8);
    EXPECT_EQ(grid->TitleFont()->Size(), 10);
    EXPECT_DOUBLE_EQ(frame.FAppliedFontFactor, 1.0);
}

// Column fonts follow the owner's font factor, and only entries that a capture wrote.
TEST_F(TefFrameApplyTest, ColumnFontsAreSetOnlyForCapturedColumnsAtTheOwnersFactor) {
    auto* grid = Place<TDBGrid>(0, 0, 200, 100);
    grid->SetDataSource(new TDataSource(form.get()));
    grid->SetColCount(2);
    for (int i = 0; i < 3; ++i)
        grid->Columns()->Add()->Font()->SetSize(10);
    frame.FFrameOwner = elastic;
    frame.StoreBounds(grid);
    frame.FFontSize = 10;
    frame.FColumnCount = 2;
    frame.FColWidths = {64, 64};
    frame.FCustomColumns = true;
    // The first column has a captured size and becomes 10 x 1.5 = 15, by the owner's factor and
    // not by the 2.0 that takes the grid font to 20. The second has an empty entry and the third
    // lies beyond the lists, so both stay at 10.
    frame.FColFontSizes = {10, std::nullopt};
    frame.FColTitleFontSizes = {std::nullopt, std::nullopt};
    elastic->FFontFactor = 1.5;

    ApplyAt(frame, grid, kRefWidth, kRefHeight, 2.0, true, true, true);

    EXPECT_EQ(grid->Font()->Size(), 20);
    EXPECT_EQ(grid->Columns()->Items(0)->Font()->Size(), 15);
    EXPECT_EQ(grid->Columns()->Items(1)->Font()->Size(), 10);
    EXPECT_EQ(grid->Columns()->Items(2)->Font()->Size(), 10);
}

// A data-aware grid shrunk to rf 0.75 whose text "1" is 16 pixels high (th x 0.7 = 11.2).
TEST_F(TefFrameApplyTest, AShrunkDataAwareGridKeepsAMinimumRowHeight) {
    struct Case {
        int clientHeight; // over the reference height 400 and base height 200
        bool resize;
        int baseRow, row;
    };
    const Case cases[] = {
        {300, true, 13, 11},  {300, true, 15, 11},
        {300, true, 16, 12},  {320, true, 13, 10}, // rf 0.8: no minimum
        {300, false, 13, 13},                      // captured heights, no minimum
    };
    // A base row of 13 x 0.75 = 9.75 would give 10 and is raised to 11, while 16 x 0.75 = 12
    // already clears the minimum. At 320 the result 13 x 0.8 = 10.4 stays at 10, although that is
    // below 11.2.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clientHeight << " " << c.baseRow);
        TefFrame record;
        auto* grid = RecordedGrid<TDBGrid>(record);
        // The helper recorded a height of 100, so the bounds are stored again after the change;
        // otherwise the pass would scale from the old height.
        grid->SetBounds(0, 0, 200, 200);
        record.StoreBounds(grid);
        grid->Font()->SetSize(10);
        ASSERT_EQ(grid->CanvasTextHeight("1"), 16);
        record.FDefaultRowHeight = c.baseRow;
        record.FTitleRowHeight = 0;
        elastic->GridRowHeightResize = c.resize;

        // Font scaling is off, so the pass leaves the font at the size for which a text height of
        // 16 was asserted.
        record.Apply(false, true, false, 400, c.clientHeight, 400, 400, 1.0, 1.0, grid);

        EXPECT_EQ(grid->DefaultRowHeight(), c.row);
    }
}

// While row heights are resized, the title row must reach the row height times the ratio, plus
// one. For 18 x 1.25 = 22.5 the half goes to the even 22, so a title of 20 is raised to 23 and one
// of 24 is left alone.
TEST_F(TefFrameApplyTest, TheTitleRowStaysTallerByTheTitleRatio) {
    struct Case {
        int baseRow, baseTitle;
        double ratio;
        bool resize;
        int title;
    };
    const Case cases[] = {
        {18, 20, 1.25, true, 23},  // Round(22.5) + 1
        {18, 24, 1.25, true, 24},  // already tall enough
        {18, 20, 1.25, false, 20}, // captured height, no ratio rule
        {0, 20, 1.25, true, 20},   // no default row height: no ratio to keep
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.baseRow << " " << c.baseTitle << " " << c.resize);
        TefFrame record;
        auto* grid = RecordedGrid<TDBGrid>(record);
        record.FDefaultRowHeight = c.baseRow;
        record.FTitleRowHeight = c.baseTitle;
        record.FTitleRatio = c.ratio;
        elastic->GridRowHeightResize = c.resize;

        ApplyAt(record, grid, kRefWidth, kRefHeight, 1.0, true, true, false);

        EXPECT_EQ(grid->RowHeights(0), c.title);
    }
}

// Both grids are recorded at 200 x 100 with columns 100, 50, 70, rows 20 and a title row of 24,
// and enlarged by 1.5 across and 2.0 down.
TEST_F(TefFrameApplyTest, GridOptionsAndInactiveDataDecideWhatIsScaled) {
    struct Options {
        bool columnResize = true, rowResize = true, selfResize = false, dataActive = true;
    };
    struct Case {
        const char* name;
        Options options;
        std::vector<int> dataAwareColumns;
        int dataAwareRow, dataAwareTitle;
        std::vector<int> plainColumns;
        int plainRow;
    };
    // Scaled columns are the base widths times 1.5. Scaled rows are 20 x 2.0 = 40 and a title of
    // 24 x 2.0 = 48. DBGridSelfResize stops only the columns of the data-aware grid. Inactive data
    // stops the columns of both grids, and the row heights of the data-aware one alone: the plain
    // grid still goes to 40.
    const std::vector<int> scaled = {150, 75, 105};
    const std::vector<int> kept = {100, 50, 70};
    const Case cases[] = {
        {"defaults", {}, scaled, 40, 48, scaled, 40},
        {"GridColumnWidthResize off", {.columnResize = false}, kept, 40, 48, kept, 40},
        {"GridRowHeightResize off", {.rowResize = false}, scaled, 20, 24, scaled, 20},
        {"DBGridSelfResize on", {.selfResize = true}, kept, 40, 48, scaled, 40},
        {"inactive data", {.dataActive = false}, kept, 20, 24, kept, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The elastic object outlives each turn of the loop, so every case sets all three options
        // and none carries over to the next.
        elastic->GridColumnWidthResize = c.options.columnResize;
        elastic->GridRowHeightResize = c.options.rowResize;
        elastic->DBGridSelfResize = c.options.selfResize;
        TefFrame dataAwareRecord, plainRecord;
        auto* dataAware = RecordedGrid<TDBGrid>(dataAwareRecord);
        auto* plain = RecordedGrid<TStringGrid>(plainRecord);
        dataAwareRecord.FDataActive = plainRecord.FDataActive = c.options.dataActive;

        ApplyAt(dataAwareRecord, dataAware, 1158, 646, 1.0, true, true, false);
        ApplyAt(plainRecord, plain, 1158, 646, 1.0, true, true, false);

        EXPECT_THAT(ColumnWidths(dataAware), ElementsAreArray(c.dataAwareColumns));
        EXPECT_EQ(dataAware->DefaultRowHeight(), c.dataAwareRow);
        EXPECT_EQ(dataAware->RowHeights(0), c.dataAwareTitle);
        EXPECT_THAT(ColumnWidths(plain), ElementsAreArray(c.plainColumns));
        EXPECT_EQ(plain->DefaultRowHeight(), c.plainRow);
    }
}

// The client size 1001 x 577 gives the uneven factors 1.2966 and 1.7864, so the scaled bounds have
// to be rounded. If a pass started from the control's present bounds, such rounding errors could
// add up over the repeats; starting from the record gives the same result each time.
TEST_F(TefFrameApplyTest, AlternatingRescalesDoNotDrift) {
    auto* button = Place<TBitBtn>(637, 172, 25, 25);
    button->Font()->SetSize(8);
    Record(frame, button);
    ApplyAt(frame, button, 1001, 577, 1001.0 / 772);
    // The outcome of the first pass is the reference for the later ones, so the test needs no
    // fixed numbers for this size.
    const Bounds odd = BoundsOf(button);
    const int oddFont = button->Font()->Size();

    const Bounds design = {637, 172, 25, 25};
    for (int pass = 0; pass < 1000; ++pass) {
        SCOPED_TRACE(pass);
        ApplyAt(frame, button, kRefWidth, kRefHeight, kDesignFontFactor);
        // Bounds and font are compared as one pair, and the assertion ends the test at the first
        // pass that deviates. The font returns to 8 because 8 x 1.0207 = 8.17 is rounded.
        ASSERT_EQ(std::pair(BoundsOf(button), button->Font()->Size()), std::pair(design, 8));
        ApplyAt(frame, button, 1001, 577, 1001.0 / 772);
        ASSERT_EQ(std::pair(BoundsOf(button), button->Font()->Size()), std::pair(odd, oddFont));
    }
}

} // namespace
