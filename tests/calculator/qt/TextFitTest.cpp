// Form1's texts on the real display: the substitute fonts measure as the design machine's did,
// and at every window size no label runs into another and every field shows its whole text.

#include "tests/calculator/qt/CalculatorWindowFixture.h"

#include "platform/classes/TLabel.h"
#include "platform/win/Geometry.h"

#include <QFontMetricsF>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using TextFitTest = CalculatorWindowFixture;

TEST_F(TextFitTest, EveryLabelMeasuresItsStoredWidthAtTheDesignSize) {
    struct Stored {
        TLabel* label;
        int width;
    };
    for (const Stored& row :
         {Stored{Form1->Label1, 7}, Stored{Form1->Label2, 25}, Stored{Form1->Label3, 25},
          Stored{Form1->Label4, 610}, Stored{Form1->Label5, 117}, Stored{Form1->Label6, 88}}) {
        const win::SIZE extent =
            host_->TextExtent(row.label->Font()->ToLogFont(), row.label->Caption());
        SCOPED_TRACE(row.label->Name());
        EXPECT_NEAR(extent.cx, row.width, row.width * 0.05);
    }
}

// The caret's x in the line edit as it is painted (the line edit scrolls when it paints).
int CaretX(QLineEdit* field, int position) {
    field->setCursorPosition(position);
    field->repaint();
    return field->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
}

// Whether the line edit shows the whole of its text: the caret goes from the text's start to
// its end without scrolling it.
bool ShowsWholeText(QLineEdit* field) {
    const int start = CaretX(field, 0);
    const int end = CaretX(field, static_cast<int>(field->text().size()));
    const double width = QFontMetricsF(field->font()).horizontalAdvance(field->text());
    CaretX(field, 0);
    return end - start >= width - 1;
}

bool Overlap(TLabel* a, TLabel* b) {
    return a->Left() < b->Left() + b->Width() && b->Left() < a->Left() + a->Width() &&
           a->Top() < b->Top() + b->Height() && b->Top() < a->Top() + a->Height();
}

TEST_F(TextFitTest, AtEverySizeNoLabelOverlapsAnotherAndEveryFieldShowsItsWholeText) {
    win::ScreenMetrics screen;
    screen.screenWidth = 2000;
    screen.screenHeight = 1200;
    screen.workArea = {0, 0, 2000, 1160};
    win::SetScreenMetrics(screen);
    Form1->Show();
    Process();
    TypeAndEnter(Form1->EditAusschlag, "-13");
    ASSERT_EQ(Form1->EditGrad->Text(), "-15,1");
    const win::HWND form = Form1->Handle();
    const std::vector<TLabel*> labels = {Form1->Label1, Form1->Label2, Form1->Label3,
                                         Form1->Label4, Form1->Label5, Form1->Label6};
    // The client width from 300 to 1900 with the design's aspect, as a border drag leaves it.
    for (int width = 300; width <= 1900; width += 20) {
        SCOPED_TRACE(width);
        const int height = static_cast<int>(std::lround(width * 323.0 / 772.0));
        const win::RECT outer = win::GetWindowBounds(form);
        const win::SIZE frame = win::GetFrameSize(form);
        ASSERT_TRUE(win::UserBeginDrag(form, win::SC_SIZE + win::WMSZ_BOTTOMRIGHT));
        win::UserDragStep(form, {outer.left, outer.top, outer.left + width + frame.cx,
                                 outer.top + height + frame.cy});
        win::UserEndDrag(form);
        ProcessUntilWidth(width);
        ASSERT_EQ(Window()->width(), width);
        for (std::size_t i = 0; i < labels.size(); ++i) {
            for (std::size_t j = i + 1; j < labels.size(); ++j)
                EXPECT_FALSE(Overlap(labels[i], labels[j]))
                    << labels[i]->Name() << " and " << labels[j]->Name();
        }
        for (TEdit* edit : {Form1->EditLaenge, Form1->EditAusschlag, Form1->EditGrad})
            EXPECT_TRUE(ShowsWholeText(Field(edit))) << edit->Name() << " " << edit->Text();
    }
}

} // namespace
