#include "Form1Fixture.h"

#include "platform/classes/TDBGrid.h"
#include "platform/classes/TEdit.h"
#include "platform/classes/THeaderControl.h"
#include "platform/classes/TLabel.h"
#include "platform/classes/TStatusBar.h"
#include "platform/classes/TStringGrid.h"
#include "platform/classes/TToolBar.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

namespace {

using Bounds = std::array<int, 4>;
using Layout = std::map<std::string, Bounds>;

// The calculator window with a control of each other kind the component scales, a container
// holding an edit, a status bar not yet registered, and two labels whose FocusControl is an
// edit: a registered one, and an unnamed one that only the label's record reaches (through its
// font); after the first pass.
class FreedControlTest : public Form1Fixture {
protected:
    FreedControlTest() { Build(); }

    void Build() {
        Reload();
        Add<TStringGrid>(form.get(), "Grid1", {10, 200, 150, 80})->SetColCount(3);
        // Two columns of 64, the default layout, read no stored description.
        Add<TDBGrid>(form.get(), "DBGrid1", {170, 200, 150, 80})->SetColCount(2);
        Add<THeaderControl>(form.get(), "Header1", {330, 200, 200, 20})
            ->Sections()
            ->Add()
            ->SetWidth(120);
        Add<TToolBar>(form.get(), "ToolBar1", {0, 0, 300, 26});
        Add<TEdit>(Add<TWinControl>(form.get(), "Box1", {540, 200, 200, 100}), "BoxEdit",
                   {10, 10, 80, 24});
        Add<TStatusBar>(form.get(), "Status1", {0, 340, 400, 20});
        focusEdit = Add<TEdit>(form.get(), "", {10, 300, 80, 24});
        Label(1)->SetFocusControl(focusEdit);
        Label(2)->SetFocusControl(dynamic_cast<TWinControl*>(Control("EditLaenge")));

        UseScreen(1032, 748);
        elastic->ComputeStartGeometry();
        form->SetBounds(elastic->FStartLeft, elastic->FStartTop, elastic->FStartWidth,
                        elastic->FStartHeight);
        elastic->FInitialised = true;
        elastic->Resize();
    }

    template <class T> T* Add(TWinControl* parent, const char* name, Bounds bounds) {
        auto* control = new T(form.get());
        control->SetName(name);
        control->SetParent(parent);
        control->SetBounds(bounds[0], bounds[1], bounds[2], bounds[3]);
        return control;
    }

    TLabel* Label(int n) const {
        return dynamic_cast<TLabel*>(Control(("Label" + std::to_string(n)).c_str()));
    }

    // A pass at 1.5 times the start size and one back at it, each between a hide and a show as
    // the window hook runs them; the bounds of every registered control after each.
    std::vector<Layout> PassesThereAndBack() {
        std::vector<Layout> layouts;
        const int width = form->Width();
        const int height = form->Height();
        for (double factor : {1.5, 1.0}) {
            form->SetBounds(form->Left(), form->Top(), static_cast<int>(width * factor),
                            static_cast<int>(height * factor));
            elastic->HideControls();
            elastic->Resize();
            elastic->ShowControls();
            Layout layout;
            for (const TControl* control : elastic->FControlList) {
                if (control)
                    layout[control->Name()] = {control->Left(), control->Top(), control->Width(),
                                               control->Height()};
            }
            layouts.push_back(layout);
        }
        return layouts;
    }

    TEdit* focusEdit = nullptr;
};

// Each freed control leaves its record and index; nothing reads or writes it again, and every
// other control is scaled as if nothing had been freed.
TEST_F(FreedControlTest, AFreedControlIsDroppedFromItsRecordAndTheRestScaleAsBefore) {
    const std::vector<Layout> expected = PassesThereAndBack();
    const char* freedNames[] = {"Image1",  "Label5",  "EditLaenge", "Button1", "Grid1",
                                "DBGrid1", "Header1", "ToolBar1",   "Box1",    "BoxEdit",
                                "", // the unnamed FocusControl edit
                                "Label1"};
    for (const char* name : freedNames) {
        SCOPED_TRACE(*name ? name : "the unnamed FocusControl edit");
        Build();
        TControl* victim = *name ? Control(name) : focusEdit;
        ASSERT_NE(victim, nullptr);
        const std::vector<TControl*> before = elastic->FControlList;
        const std::size_t records = elastic->FFrames.size();
        const int count = elastic->FControlCount;
        auto* windowed = dynamic_cast<TWinControl*>(victim);
        const win::HWND handle = windowed ? windowed->Handle() : 0;
        // A container takes its children with it.
        std::vector<const TControl*> gone = {victim};
        if (windowed) {
            for (int i = 0; i < windowed->ControlCount(); ++i)
                gone.push_back(windowed->Controls(i));
        }

        delete victim;
        const std::vector<Layout> layouts = PassesThereAndBack();

        ASSERT_EQ(elastic->FControlList.size(), before.size());
        EXPECT_EQ(elastic->FFrames.size(), records);
        EXPECT_EQ(elastic->FControlCount, count);
        for (std::size_t i = 0; i < before.size(); ++i) {
            const bool freed = std::find(gone.begin(), gone.end(), before[i]) != gone.end();
            EXPECT_EQ(elastic->FControlList[i], freed ? nullptr : before[i]) << i;
            EXPECT_NE(elastic->FFrames[i], nullptr) << i;
        }
        if (*name) {
            EXPECT_EQ(elastic->HandleOfControl(name), 0u);
        }
        if (handle != 0) {
            EXPECT_EQ(elastic->ControlOfHandle(handle), nullptr);
        }
        for (std::size_t pass = 0; pass < layouts.size(); ++pass) {
            Layout kept = expected[pass];
            std::erase_if(kept,
                          [&](const auto& entry) { return !layouts[pass].count(entry.first); });
            EXPECT_EQ(layouts[pass], kept) << "pass " << pass;
            EXPECT_EQ(layouts[pass].size() + (*name ? gone.size() : 0), expected[pass].size());
        }

        // A recapture of all records, as a late registration makes, passes the empty entry.
        elastic->AddControl(Add<TEdit>(form.get(), "LateEdit", {0, 0, 50, 20}));
        EXPECT_EQ(PassesThereAndBack().back().count("LateEdit"), 1u);
    }
}

TEST_F(FreedControlTest, ALabelForgetsItsFreedFocusControlAndItsRecordTheFont) {
    const TefFrame& record = *elastic->FFrames[1]; // Label1: registered right after Image1
    ASSERT_EQ(elastic->FControlList[1], Label(1));
    ASSERT_TRUE(record.FExtraFonts);
    const auto& fonts = *record.FExtraFonts;
    ASSERT_THAT(fonts, ::testing::Contains(focusEdit->Font()));
    const std::size_t entries = fonts.size();

    delete focusEdit;
    EXPECT_EQ(Label(1)->FocusControl(), nullptr);
    EXPECT_EQ(fonts.size(), entries);
    EXPECT_THAT(fonts, ::testing::Contains(nullptr));

    delete Control("EditLaenge");
    EXPECT_EQ(Label(2)->FocusControl(), nullptr);
    PassesThereAndBack();
}

TEST_F(FreedControlTest, AStatusBarFreedBeforeItsLateRegistrationIsNotRegistered) {
    TControl* bar = Control("Status1");
    ASSERT_THAT(elastic->FStatusBars, ::testing::ElementsAre(bar));

    delete bar;
    EXPECT_THAT(elastic->FStatusBars, ::testing::Not(::testing::Contains(bar)));
}

} // namespace
