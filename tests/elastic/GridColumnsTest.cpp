/*
 * Tests how a frame records grid column widths and header section widths, and how it writes
 * section widths back. A grid capture takes its factor as an argument, while a header scan reads
 * the factors set on the component, and its second argument chooses between capturing (true) and
 * applying (false). Several tests capture repeatedly into one frame, so each capture must replace
 * the counts, flags and arrays left by the one before.
 */
#include "ElasticFrameFixture.h"

#include "platform/classes/FormResources.h"
#include "platform/classes/TDBGrid.h"
#include "platform/classes/THeader.h"
#include "platform/classes/THeaderControl.h"
#include "platform/classes/TStringGrid.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

TEST_F(ElasticFrameTest, TwoColumnsOf64AreTheDefaultLayout) {
    auto* grid = Place<TStringGrid>(0, 0, 200, 100);
    // Of these layouts only the exact pair 64, 64 stays unscaled although the factor is 1.5; one
    // other width or a third column makes the layout custom.
    const std::pair<std::vector<int>, bool> layouts[] = {
        {{64, 64}, false}, {{64, 65}, true}, {{64, 64, 64}, true}};
    for (const auto& [widths, custom] : layouts) {
        grid->SetColCount(static_cast<int>(widths.size()));
        for (int i = 0; i < grid->ColCount(); ++i)
            grid->SetColWidths(i, widths[i]);
        frame.CaptureGridColumns(grid, 1.5);
        EXPECT_EQ(frame.FCustomColumns, custom);
        EXPECT_EQ(frame.FColWidths.size(), widths.size());
        if (!custom) {
            EXPECT_THAT(frame.FColWidths, ElementsAre(64, 64));
        }
    }
}

TEST_F(ElasticFrameTest, AGridWithADefaultColumnWidthHasEveryColumnScaled) {
    auto* grid = Place<TStringGrid>(0, 0, 400, 100);
    grid->SetColCount(5);
    // Halves round to the even neighbour: 101 x 1.5 = 151.5 gives 152, but 103 x 1.5 = 154.5 gives
    // 154.
    grid->SetColWidths(0, 101);
    grid->SetColWidths(1, 103);
    frame.CaptureGridColumns(grid, 1.5);
    EXPECT_THAT(frame.FColWidths, ElementsAre(152, 154, 96, 96, 96));
}

// A data-aware grid whose stored description flags the first and third column items.
TEST_F(ElasticFrameTest, StoredColumnWidthsFlagOnlyTheColumnsThatCarryOne) {
    RegisterFormResource("TForm", R"(object GridForm: TForm
  object Grid1: TDBGrid
    Columns = <
      item
        Width = 100
      end
      item
        Title.Caption = 'Width'
      end
      item
        Width = 70
      end>
  end
end)");
    auto* grid = Place<TDBGrid>(0, 0, 400, 100);
    grid->SetName("Grid1");
    // Widths, expected flags, recorded widths. A flagged column is recorded at 1.5 times its
    // width, an unflagged one as it stands: 70 becomes 105 in the first case and stays 70 in the
    // second.
    const std::tuple<std::vector<int>, std::vector<int>, std::vector<int>> cases[] = {
        {{100, 50, 70, 64}, {1, 1, 1, 0}, {150, 75, 105, 64}},
        {{100, 50, 70}, {1, 1, 0}, {150, 75, 70}},
        {{100}, {0}, {100}},
    };
    for (const auto& [widths, flags, base] : cases) {
        grid->SetColCount(static_cast<int>(widths.size()));
        for (int i = 0; i < grid->ColCount(); ++i)
            grid->SetColWidths(i, widths[i]);
        frame.CaptureGridColumns(grid, 1.5);
        EXPECT_THAT(frame.FColHasWidth, ElementsAreArray(flags.begin(), flags.end()));
        EXPECT_THAT(frame.FColWidths, ElementsAreArray(base));
    }
}

TEST_F(ElasticFrameTest, SectionsAreCapturedAtBothScreenFactorsAndAppliedHalfDown) {
    auto* header = Place<THeaderControl>(0, 0, 400, 20);
    header->Sections()->Add()->SetWidth(120);
    // The capture multiplies by both factors: 120 x 1.25 x 1.5 = 225.
    elastic->FFontScreenFactor = 1.25;
    elastic->FScreenFactorX = 1.5;
    frame.ScanHeaderSections(header, true);
    EXPECT_EQ(frame.FPanelCount, 1);
    EXPECT_THAT(frame.FPanelWidths, ElementsAre(225));
    // An exact half goes down when applied: 10 x 1.25 = 12.5 gives 12, while 12.6 gives 13.
    const std::tuple<int, double, int> applies[] = {
        {10, 1.25, 12}, {10, 1.26, 13}, {200, 1.5, 300}};
    for (auto [base, factor, width] : applies) {
        frame.FPanelWidths = {base};
        elastic->FHorzResize = factor;
        frame.ScanHeaderSections(header, false);
        EXPECT_EQ(header->Sections()->Items(0)->Width(), width);
    }
}

TEST_F(ElasticFrameTest, MoreSectionsThanCapturedGetAnArrayOfTheirSize) {
    auto* header = Place<THeaderControl>(0, 0, 400, 20);
    header->Sections()->Add()->SetWidth(10);
    elastic->FFontScreenFactor = elastic->FScreenFactorX = 1.0;
    frame.ScanHeaderSections(header, true);
    // The second capture meets three sections where the array holds one.
    header->Sections()->Add()->SetWidth(20);
    header->Sections()->Add()->SetWidth(30);
    frame.ScanHeaderSections(header, true);
    EXPECT_EQ(frame.FPanelCount, 3);
    EXPECT_THAT(frame.FPanelWidths, ElementsAre(10, 20, 30));
}

TEST_F(ElasticFrameTest, TheOlderHeaderClassIsLeftAlone) {
    auto* header = Place<THeader>(0, 0, 400, 20);
    header->Sections()->Add()->SetWidth(120);
    frame.ScanHeaderSections(header, true);
    EXPECT_EQ(frame.FPanelCount, 0);
    EXPECT_TRUE(frame.FPanelWidths.empty());
}

} // namespace
