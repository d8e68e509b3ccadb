/*
 * Checks that CaptureGridColumns raises EResNotFound when the form that owns the grid belongs to a
 * class without a stored description.
 */
#include "elastic/ElastFrm.h"
#include "elastic/TefFrame.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/classes/TDBGrid.h"
#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A form class that has no stored description.
class TUndescribedForm : public TForm {
    PUBLISHED_CLASS
public:
    using TForm::TForm;
};

const TClassInfo& TUndescribedForm::ClassInfo() {
    static const TClassInfo info =
        ClassBuilder<TUndescribedForm>("TUndescribedForm", &TForm::ClassInfo()).Build();
    return info;
}

TEST(StoredColumnWidths, AFormWithoutStoredDescriptionRaisesResourceNotFound) {
    auto form = std::make_unique<TUndescribedForm>(nullptr);
    // The form is passed as owner of this object and of the grid, so the test deletes neither of
    // them itself.
    auto* elastic = new TElasticForm(form.get());
    auto* grid = new TDBGrid(form.get());
    grid->SetParent(form.get());
    grid->SetName("Grid1");
    grid->SetColCount(3);
    TefFrame frame;
    frame.FFrameOwner = elastic;
    frame.FDataActive = true;
    EXPECT_THROW(frame.CaptureGridColumns(grid, 1.5), EResNotFound);
}

} // namespace
