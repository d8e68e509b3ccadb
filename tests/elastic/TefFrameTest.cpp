/*
 * Checks what a TefFrame record takes from one control: its bounds, font sizes, panel widths,
 * button sizes, and the fonts reached through its published properties. The tests call StoreBounds
 * first, which copies the raw bounds and starts a fresh font list, and then Capture, which scales
 * by a horizontal, a vertical and a font factor and leaves the results in the same record. Several
 * tests reuse one record, so each Capture has its own StoreBounds before it. The rounding rule of
 * ElasticRound is tested apart from the records.
 */
#include "ElasticFrameFixture.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/classes/TDBGrid.h"
#include "platform/classes/TEdit.h"
#include "platform/classes/TLabel.h"
#include "platform/classes/TPageControl.h"
#include "platform/classes/TStatusBar.h"
#include "platform/classes/TToolBar.h"
#include "platform/rtl/Exception.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

namespace {

using ::testing::ElementsAre;

TEST(ElasticRoundTest, AnExactHalfGoesDownAndNegativesTowardZero) {
    const std::pair<double, int> cases[] = {
        {0.5, 0},   {0.51, 1}, {2.5, 2},   {2.5001, 3}, {3.5, 3},    {7.0, 7},
        {7.999, 8}, {-0.5, 0}, {-2.7, -2}, {-3.5, -3},  {12.17, 12}, {13.5, 13},
    };
    for (auto [x, expected] : cases)
        EXPECT_EQ(ElasticRound(x), expected) << x;
    // Neither NaN nor infinity has an integer counterpart, so the call must throw instead of
    // returning some number.
    EXPECT_THROW(ElasticRound(std::nan("")), EInvalidOp);
    EXPECT_THROW(ElasticRound(std::numeric_limits<double>::infinity()), EInvalidOp);
}

TEST_F(ElasticFrameTest, ANewRecordHasUnitFactorsAndNoFontList) {
    TefFrame fresh;
    EXPECT_EQ(fresh.FHorzFactor, 1.0);
    EXPECT_EQ(fresh.FVertFactor, 1.0);
    EXPECT_EQ(fresh.FAppliedFontFactor, 1.0);
    EXPECT_TRUE(fresh.FDataActive && fresh.FScaleEnabled && fresh.FScaleFonts);
    EXPECT_FALSE(fresh.FExtraFonts.has_value());
}

TEST_F(ElasticFrameTest, StoreBoundsCopiesRawBoundsAndRenewsOnlyTheFontList) {
    auto* image = Place<TEdit>(0, 8, 753, 297);
    frame.StoreBounds(image);
    // The order here is left, width, top, height, so Place(0, 8, 753, 297) reads back as 0, 753,
    // 8, 297.
    EXPECT_EQ((std::array{frame.FBaseLeft, frame.FBaseWidth, frame.FBaseTop, frame.FBaseHeight}),
              (std::array{0, 753, 8, 297}));
    ASSERT_TRUE(frame.FExtraFonts.has_value());
    // The list, the sizes and a factor get values of their own, so the second StoreBounds shows
    // which of them it resets.
    frame.FExtraFonts->push_back(image->Font());
    frame.FExtraFontSizes = {9};
    frame.FHorzFactor = 1.5;
    image->SetBounds(1, 2, 3, 4);
    frame.StoreBounds(image);
    EXPECT_EQ((std::array{frame.FBaseLeft, frame.FBaseWidth, frame.FBaseTop, frame.FBaseHeight}),
              (std::array{1, 3, 2, 4}));
    EXPECT_TRUE(frame.FExtraFonts->empty());
    EXPECT_THAT(frame.FExtraFontSizes, ElementsAre(9));
    EXPECT_EQ(frame.FHorzFactor, 1.5);
}

TEST_F(ElasticFrameTest, DestroyingARecordLeavesTheControlsFontsAlone) {
    auto* edit = Place<TEdit>(0, 0, 10, 10);
    {
        // The record only borrows the font pointers. The inner scope ends it first, and the font
        // must then still take and return a size.
        TefFrame record;
        record.StoreBounds(edit);
        record.FExtraFonts->push_back(edit->Font());
    }
    edit->Font()->SetSize(12);
    EXPECT_EQ(edit->Font()->Size(), 12);
}

struct CaptureCase {
    double fx, fy, ff;
    int fontSize;
    std::array<int, 4> base; // left, top, width, height
    int baseFont;
};

TEST_F(ElasticFrameTest, CaptureScalesBoundsByRoundAndFontsByTrunc) {
    // In the first case 407 * 1.5 = 610.5 is rounded to 610, 88 * 1.25 = 110 and 24 * 1.25 = 30,
    // while font size 10 * 1.25 = 12.5 is cut to 12. In the last, 9 * 0.5 = 4.5 is cut to 4.
    const CaptureCase cases[] = {
        {1.5, 1.25, 1.25, 10, {610, 110, 60, 30}, 12},
        {1.0, 1.0, 1.0, 10, {407, 88, 40, 24}, 10},
        {1.5, 1.5, 0.5, 9, {610, 132, 60, 36}, 4},
    };
    for (const CaptureCase& c : cases) {
        auto* edit = Place<TEdit>(407, 88, 40, 24);
        edit->SetAutoSize(false);
        // The bounds are set again once AutoSize is off, so the expected heights rest on 24
        // whatever the font size does.
        edit->SetBounds(407, 88, 40, 24);
        edit->Font()->SetSize(c.fontSize);
        frame.StoreBounds(edit);
        frame.Capture(edit, c.fx, c.fy, c.ff, 1.0);
        EXPECT_EQ(
            (std::array{frame.FBaseLeft, frame.FBaseTop, frame.FBaseWidth, frame.FBaseHeight}),
            c.base);
        EXPECT_EQ(frame.FFontSize, c.baseFont);
        EXPECT_FALSE(frame.FHasPanels);
    }
}

TEST_F(ElasticFrameTest, CaptureResizesStatusPanelsAtOnce) {
    auto* bar = Place<TStatusBar>(0, 300, 400, 20);
    bar->Panels()->Add()->SetWidth(75);
    bar->Panels()->Add()->SetWidth(100);
    frame.StoreBounds(bar);
    // The panels of the live bar change too, not just the record: 75 * 1.5 = 112.5 becomes 112 and
    // 100 becomes 150.
    frame.Capture(bar, 1.5, 1.0, 1.0, 1.0);
    EXPECT_TRUE(frame.FHasPanels);
    EXPECT_EQ(frame.FPanelCount, 2);
    EXPECT_THAT(frame.FPanelWidths, ElementsAre(112, 150));
    EXPECT_EQ(bar->Panels()->Items(0)->Width(), 112);
    EXPECT_EQ(bar->Panels()->Items(1)->Width(), 150);
}

TEST_F(ElasticFrameTest, CaptureRecordsToolBarButtonsRoundedAndGivesTheBarItsOwnFont) {
    auto* bar = Place<TToolBar>(0, 0, 300, 30);
    bar->SetButtonWidth(23);
    bar->SetButtonHeight(22);
    frame.StoreBounds(bar);
    // Button sizes do not follow ElasticRound, which would turn 22 * 1.25 = 27.5 into 27.
    frame.Capture(bar, 1.5, 1.25, 1.0, 1.0);
    EXPECT_EQ(frame.FButtonWidth, 34);  // 34.5 to even
    EXPECT_EQ(frame.FButtonHeight, 28); // 27.5 to even
    EXPECT_FALSE(bar->ParentFont());
}

TEST_F(ElasticFrameTest, CaptureFindsTheTitleRatioAndGuardsAZeroBaseSize) {
    auto* grid = Place<TDBGrid>(0, 0, 200, 100);
    grid->TitleFont()->SetSize(8);
    // The ratio is title size over grid font size, 8 / 10 = 0.8. With a grid font of size 0 it
    // must be 0.0, not the result of a division by zero.
    for (auto [fontSize, ratio] : {std::pair{10, 0.8}, std::pair{0, 0.0}}) {
        grid->Font()->SetHeight(fontSize == 0 ? 0 : -13);
        frame.StoreBounds(grid);
        frame.Capture(grid, 1.0, 1.0, 1.0, 1.0);
        EXPECT_EQ(frame.FFontSize, fontSize);
        EXPECT_EQ(frame.FTitleFontSize, 8);
        EXPECT_EQ(frame.FDesignTitleFontSize, 8);
        EXPECT_DOUBLE_EQ(frame.FTitleRatio, ratio);
    }
}

TEST_F(ElasticFrameTest, CaptureTakesTheTabFontAndFindsTheDataSetState) {
    auto* pages = Place<TPageControl>(0, 0, 200, 100);
    pages->TabFont()->SetSize(12);
    frame.StoreBounds(pages);
    // Only the font factor bears on the tab font: 12 * 1.25 = 15.
    frame.Capture(pages, 1.0, 1.0, 1.25, 1.0);
    EXPECT_EQ(frame.FTabFontSize, 15);

    auto* grid = Place<TDBGrid>(0, 0, 200, 100);
    TDataSource source(nullptr);
    TDataSet data(nullptr);
    grid->SetDataSource(&source);
    frame.StoreBounds(grid);
    frame.Capture(grid, 1.0, 1.0, 1.0, 1.0);
    EXPECT_TRUE(frame.FDataActive); // no data set: stays True
    // The data set is never opened, so once it is attached the record must turn from active to
    // inactive.
    source.SetDataSet(&data);
    frame.StoreBounds(grid);
    frame.Capture(grid, 1.0, 1.0, 1.0, 1.0);
    EXPECT_FALSE(frame.FDataActive);
    EXPECT_FALSE(grid->ParentFont());
}

// A control with fonts of its own besides Font, and a page control field.
class TFontedControl : public TWinControl {
    PUBLISHED_CLASS
public:
    using TWinControl::TWinControl;
    TFont* HeaderFont() const { return header.get(); }
    TFont* font2() const { return lower.get(); }
    TTabSheet* Sheet() const { return sheet; }
    TPageControl* Pages() const { return pages; }
    // The control owns these two fonts, while the sheet and the page control below are borrowed
    // pointers whose owner is the form.
    std::unique_ptr<TFont> header = std::make_unique<TFont>();
    std::unique_ptr<TFont> lower = std::make_unique<TFont>();
    TTabSheet* sheet = nullptr;
    TPageControl* pages = nullptr;
};

const TClassInfo& TFontedControl::ClassInfo() {
    using T = TFontedControl;
    // The table is built once, on first use. The name "FONT" differs from the usual "Font" only in
    // case, and the test below expects it to be skipped as an already captured name.
    static const TClassInfo info = ClassBuilder<T>("TFontedControl", &TWinControl::ClassInfo())
                                       .Object("HeaderFont", "TFont", &T::HeaderFont)
                                       .Object("FONT", "TFont", &T::font2)
                                       .Object("Sheet", "TTabSheet", &T::Sheet)
                                       .Object("Pages", "TPageControl", &T::Pages)
                                       .Build();
    return info;
}

TEST_F(ElasticFrameTest, ExtraFontsSkipTheCapturedNamesAndTabSheetsAtTheFirstLevelOnly) {
    auto* control = Place<TFontedControl>(0, 0, 100, 100);
    auto* sheet = new TTabSheet(form.get());
    auto* pages = new TPageControl(form.get());
    pages->SetActivePage(sheet);
    control->sheet = sheet;
    control->pages = pages;
    control->HeaderFont()->SetSize(9);
    frame.StoreBounds(control);
    frame.Capture(control, 1.0, 1.0, 1.5, 1.0);
    // HeaderFont at level 1; the sheet property is skipped; through Pages: its ActivePage's Font
    // (level 3), then its Font and TabFont (level 2, names not skipped).
    EXPECT_THAT(*frame.FExtraFonts,
                ElementsAre(control->HeaderFont(), sheet->Font(), pages->Font(), pages->TabFont()));
    // The sizes run parallel to the fonts, one for each entry, scaled by the font factor: 9 * 1.5
    // = 13.5.
    ASSERT_EQ(frame.FExtraFontSizes.size(), 4u);
    EXPECT_EQ(frame.FExtraFontSizes[0], 13); // 13.5 truncated
}

TEST_F(ElasticFrameTest, ALabelCollectsItsFocusControlsFont) {
    auto* edit = Place<TEdit>(0, 0, 40, 24);
    auto* label = Place<TLabel>(0, 30, 40, 13);
    label->SetFocusControl(edit);
    frame.StoreBounds(label);
    // The label's own Font is skipped at the first level, but the edit's Font lies one level down,
    // behind FocusControl, where the name no longer excludes it.
    frame.Capture(label, 1.0, 1.0, 1.0, 1.0);
    EXPECT_THAT(*frame.FExtraFonts, ElementsAre(edit->Font()));
}

TEST_F(ElasticFrameTest, NoExtraFontsWhenTheComponentSaysSo) {
    auto* edit = Place<TEdit>(0, 0, 40, 24);
    auto* label = Place<TLabel>(0, 30, 40, 13);
    label->SetFocusControl(edit);
    elastic->LookForExtraFonts = false;
    // A leftover size shows that neither call touches the sizes when the search is off. The list
    // itself still exists, because StoreBounds makes it.
    frame.FExtraFontSizes = {7};
    frame.StoreBounds(label);
    frame.Capture(label, 1.0, 1.0, 1.0, 1.0);
    EXPECT_TRUE(frame.FExtraFonts->empty());
    EXPECT_THAT(frame.FExtraFontSizes, ElementsAre(7));
}

} // namespace
