#include "platform/classes/TLabel.h"
#include "platform/classes/TEdit.h"
#include "platform/classes/TForm.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A label never keeps a FocusControl that has been freed, whichever is freed first and
// however often the control was replaced.
TEST(TLabel, AFreedFocusControlIsClearedAndAReplacedOneIsNoLongerWatched) {
    auto form = std::make_unique<TForm>(nullptr);
    auto* label = new TLabel(form.get());
    auto* first = new TEdit(form.get());
    auto* second = new TEdit(nullptr); // of no owner: only the label's own request tells it
    label->SetFocusControl(first);
    label->SetFocusControl(second);
    delete first;
    EXPECT_EQ(label->FocusControl(), second);
    delete second;
    EXPECT_EQ(label->FocusControl(), nullptr);

    auto* third = new TEdit(nullptr);
    label->SetFocusControl(third);
    delete label;
    delete third; // tells no freed label
}

} // namespace
