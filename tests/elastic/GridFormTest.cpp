#include "elastic/ElastFrm.h"
#include "elastic/TefFrame.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/classes/FormResources.h"
#include "platform/classes/TDBGrid.h"
#include "platform/classes/TDataSource.h"
#include "platform/classes/TEdit.h"
#include "platform/classes/THeaderControl.h"
#include "platform/classes/TStringGrid.h"
#include "platform/rtl/Exception.h"
#include "platform/win/ScreenMetrics.h"

#include <gmock/gmock.h>

#include <array>
#include <memory>
#include <vector>

namespace {

using ::testing::ElementsAre;

// A form class without a stored description, and one with a description that gives the
// data-aware grid's first two columns a width of their own.
class TUndescribedGridForm : public TForm {
    PUBLISHED_CLASS
public:
    using TForm::TForm;
};

class TDescribedGridForm : public TForm {
    PUBLISHED_CLASS
public:
    using TForm::TForm;
};

const TClassInfo& TUndescribedGridForm::ClassInfo() {
    static const TClassInfo info =
        ClassBuilder<TUndescribedGridForm>("TUndescribedGridForm", &TForm::ClassInfo()).Build();
    return info;
}

const TClassInfo& TDescribedGridForm::ClassInfo() {
    static const TClassInfo info =
        ClassBuilder<TDescribedGridForm>("TDescribedGridForm", &TForm::ClassInfo()).Build();
    return info;
}

constexpr const char* kDescription = R"(object GridForm: TDescribedGridForm
  object DBGrid1: TDBGrid
    Columns = <
      item
        Width = 100
      end
      item
        Width = 80
      end
      item
        Width = 60
      end>
  end
end)";

std::vector<int> ColumnWidths(const TCustomGrid* grid) {
    std::vector<int> widths;
    for (int i = 0; i < grid->ColCount(); ++i)
        widths.push_back(grid->ColWidths(i));
    return widths;
}

std::vector<int> SectionWidths(const THeaderControl* header) {
    std::vector<int> widths;
    for (int i = 0; i < header->Sections()->Count(); ++i)
        widths.push_back(header->Sections()->Items(i)->Width());
    return widths;
}

// Font and title font size of each column of the data-aware grid.
std::vector<std::array<int, 2>> ColumnFonts(const TDBGrid* grid) {
    std::vector<std::array<int, 2>> sizes;
    for (int i = 0; i < grid->Columns()->Count(); ++i) {
        const TColumn* column = grid->Columns()->Items(i);
        sizes.push_back({column->Font()->Size(), column->Title()->Font()->Size()});
    }
    return sizes;
}

// A form other than the calculator's, designed on the 1696 x 921 screen at the calculator's
// metrics and opened there: an edit, a data-aware grid of three columns (widths 100, 80, 60;
// column fonts 10, title fonts 12), a string grid and a header control of two sections.
class GridFormTest : public ::testing::Test {
protected:
    ~GridFormTest() override { win::SetScreenMetrics(saved); }

    template <class Form> void Open() {
        form = std::make_unique<Form>(nullptr);
        form->SetName("GridForm");
        form->SetBounds(406, 164, 788, 361);
        edit = Add<TEdit>("Edit1", 8, 8, 100, 24);
        grid = Add<TDBGrid>("DBGrid1", 8, 40, 400, 200);
        grid->SetDataSource(new TDataSource(form.get()));
        grid->SetColCount(3);
        for (int width : {100, 80, 60}) {
            grid->SetColWidths(grid->Columns()->Count(), width);
            TColumn* column = grid->Columns()->Add();
            column->Font()->SetSize(10);
            column->Title()->Font()->SetSize(12);
        }
        strings = Add<TStringGrid>("Grid2", 420, 80, 300, 200);
        header = Add<THeaderControl>("Header1", 420, 40, 300, 20);
        header->Sections()->Add()->SetWidth(200);
        header->Sections()->Add()->SetWidth(150);

        elastic = new TElasticForm(form.get());
        elastic->DesignScreenWidth = 1696;
        elastic->DesignScreenHeight = 921;
        elastic->DesignPixelsPerInch = 96;
        elastic->DesignFormWidth = 788;
        elastic->DesignFormHeight = 361;
        elastic->DesignFormClientWidth = 772;
        elastic->DesignFormClientHeight = 323;
        elastic->DesignFormLeft = 406;
        elastic->DesignFormTop = 164;
        win::ScreenMetrics metrics;
        metrics.workArea = {0, 0, 1696 - 2 * metrics.frameWidth, 921 - 2 * metrics.frameWidth};
        win::SetScreenMetrics(metrics);
        elastic->ComputeStartGeometry();
        form->SetBounds(elastic->FStartLeft, elastic->FStartTop, elastic->FStartWidth,
                        elastic->FStartHeight);
        elastic->FInitialised = true;
    }

    template <class T> T* Add(const char* name, int left, int top, int width, int height) {
        auto* control = new T(form.get());
        control->SetName(name);
        control->SetParent(form.get());
        control->SetBounds(left, top, width, height);
        return control;
    }

    // A pass between a hide and a show, as the window hook runs it, with the client area at
    // `factor` times the design one across (1.5: 1158 x 485).
    void Pass(double factor) {
        form->SetBounds(form->Left(), form->Top(), static_cast<int>(772 * factor) + 16,
                        static_cast<int>(323 * factor + 0.5) + 38);
        elastic->HideControls();
        elastic->Resize();
        elastic->ShowControls();
    }

    win::ScreenMetrics saved = win::GetScreenMetrics();
    std::unique_ptr<TForm> form;
    TElasticForm* elastic = nullptr;
    TEdit* edit = nullptr;
    TDBGrid* grid = nullptr;
    TStringGrid* strings = nullptr;
    THeaderControl* header = nullptr;
};

// Without a stored description the column capture fails: the error reaches the pass's caller,
// the controls hidden for the pass are visible again, and no column is ever set from widths
// that were never read.
TEST_F(GridFormTest, WithoutAStoredDescriptionTheGridKeepsItsColumnsAndThePassShowsTheControls) {
    Open<TUndescribedGridForm>();
    for (double factor : {1.0, 1.5, 1.0}) {
        SCOPED_TRACE(factor);
        EXPECT_THROW(Pass(factor), EResNotFound);
        EXPECT_FALSE(elastic->FHidden);
        EXPECT_TRUE(edit->Visible());
        EXPECT_TRUE(grid->Visible());
        EXPECT_TRUE(strings->Visible());
        EXPECT_EQ(elastic->FFrames[1]->FColumnCount, 0);
        EXPECT_THAT(ColumnWidths(grid), ElementsAre(100, 80, 60));
    }
}

// Sections and columns added after the capture, then a rescale to 1.5 and back: the new
// section has no base width and keeps its own; the grid that gained a column is captured
// again at the sizes its fonts have in the pass, so no font grows from pass to pass.
TEST_F(GridFormTest, SectionsAndColumnsAddedAfterTheCaptureScaleThereAndBack) {
    RegisterFormResource("TDescribedGridForm", kDescription);
    Open<TDescribedGridForm>();
    Pass(1.0);
    ASSERT_THAT(ColumnFonts(grid),
                ElementsAre(std::array{10, 12}, std::array{10, 12}, std::array{10, 12}));
    header->Sections()->Add()->SetWidth(120);
    Pass(1.5);
    EXPECT_THAT(SectionWidths(header), ElementsAre(300, 225, 120));
    EXPECT_THAT(ColumnFonts(grid),
                ElementsAre(std::array{15, 18}, std::array{15, 18}, std::array{15, 18}));

    grid->SetColCount(4);
    TColumn* added = grid->Columns()->Add();
    added->Font()->SetSize(10);
    added->Title()->Font()->SetSize(12);
    Pass(1.5);
    EXPECT_EQ(elastic->FFrames[1]->FColumnCount, 4);
    EXPECT_THAT(ColumnFonts(grid), ElementsAre(std::array{15, 18}, std::array{15, 18},
                                               std::array{15, 18}, std::array{15, 18}));

    Pass(1.0);
    EXPECT_THAT(SectionWidths(header), ElementsAre(200, 150, 120));
    EXPECT_THAT(ColumnFonts(grid), ElementsAre(std::array{10, 12}, std::array{10, 12},
                                               std::array{10, 12}, std::array{10, 12}));
}

// A grid without rows has no title row: the capture and the passes size the rest of it.
TEST_F(GridFormTest, GridsWithoutRowsAreCapturedAndScaled) {
    RegisterFormResource("TDescribedGridForm", kDescription);
    Open<TDescribedGridForm>();
    grid->SetRowCount(0);
    strings->SetRowCount(0);
    for (double factor : {1.0, 1.5, 1.0}) {
        SCOPED_TRACE(factor);
        ASSERT_NO_THROW(Pass(factor));
        EXPECT_EQ(grid->RowCount(), 0);
        EXPECT_EQ(strings->RowCount(), 0);
        EXPECT_EQ(strings->Width(), factor == 1.0 ? 300 : 450);
        EXPECT_EQ(ColumnWidths(strings)[0], factor == 1.0 ? 64 : 96);
    }
}

} // namespace
