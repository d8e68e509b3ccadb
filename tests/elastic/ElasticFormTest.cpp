/*
 * Checks what a TElasticForm does to its owner form when constructed and destroyed, mostly at run
 * time, and which values it starts with. The constructor throws for an unsuitable owner or a
 * second component; otherwise it puts a stub in place of the form's window procedure and keeps the
 * former one, which the destructor restores. Components are built with `new` and belong to the
 * form, which frees those a test does not delete. Other tests cover the state copied from the
 * form, the constant version, the font shared in step with the form and the resize event.
 */
#include "elastic/ElastFrm.h"
#include "platform/classes/TEdit.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/Exception.h"
#include "platform/win/ScreenMetrics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Adds nothing but a distinct type, to show that the check for an existing component also catches
// subclasses.
class TDerivedElasticForm : public TElasticForm {
public:
    using TElasticForm::TElasticForm;
};

class ElasticFormTest : public ::testing::Test {
protected:
    // The name appears in the message about a second component.
    void SetUp() override { form->SetName("Form1"); }
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
};

std::string ConstructionError(TComponent* owner) {
    try {
        // When the constructor throws, `new` releases the memory itself, so nothing remains to be
        // deleted. On success the function returns an empty string and the component stays with
        // its owner.
        new TElasticForm(owner);
    } catch (const Exception& e) {
        return e.Message();
    }
    return "";
}

TEST_F(ElasticFormTest, RefusesAnOwnerThatIsNotAForm) {
    TComponent plain(nullptr);
    TEdit* edit = new TEdit(form.get());
    // Three ways to be wrong: no owner, a bare component, and a control that sits on a form
    // without being one.
    for (TComponent* owner :
         {static_cast<TComponent*>(nullptr), &plain, static_cast<TComponent*>(edit)}) {
        // A null owner has no component list, so its count is just a placeholder that is not
        // compared.
        const int before = owner ? owner->ComponentCount() : 0;
        EXPECT_EQ(ConstructionError(owner), "Owner of TElasticForm component must be a form");
        if (owner) {
            EXPECT_EQ(owner->ComponentCount(), before); // the failed one left the list again
        }
    }
    EXPECT_FALSE(form->HandleAllocated()); // no window was created or hooked
}

TEST_F(ElasticFormTest, RefusesASecondInstanceOrADerivedOneAndKeepsTheFirst) {
    auto* first = new TElasticForm(form.get());
    // Taken after the first construction, so the later comparison shows that the refused attempts
    // did not hook the window again.
    const win::WNDPROC hook = win::GetWindowProc(form->Handle());
    EXPECT_EQ(ConstructionError(form.get()), "A TElasticForm component already exists in Form1");
    EXPECT_THROW(new TDerivedElasticForm(form.get()), Exception);
    ASSERT_EQ(form->ComponentCount(), 1);
    EXPECT_EQ(form->Components(0), first);
    EXPECT_EQ(win::GetWindowProc(form->Handle()), hook);
    EXPECT_EQ(first->FFormHookStub, hook);
}

TEST_F(ElasticFormTest, TakesOverTheFormWindowAndGivesItBack) {
    ASSERT_FALSE(form->HandleAllocated());
    auto* elastic = new TElasticForm(form.get());
    ASSERT_TRUE(form->HandleAllocated()); // created while the form is still being read
    // Copied out because the field disappears with the component, yet the value is needed after
    // the delete.
    const win::WNDPROC formProc = elastic->FPrevFormProc;
    ASSERT_NE(formProc, nullptr);
    EXPECT_EQ(win::GetWindowProc(form->Handle()), elastic->FFormHookStub);
    // This form has no client window, so the second pair of hook fields stays null.
    EXPECT_EQ(elastic->FormClientHandle(), 0);
    EXPECT_EQ(elastic->FClientHookStub, nullptr);
    EXPECT_EQ(elastic->FPrevClientProc, nullptr);
    // Messages pass on to the form's own procedure unchanged.
    EXPECT_EQ(win::SendMessage(form->Handle(), win::WM_ERASEBKGND), 1);
    delete elastic;
    EXPECT_EQ(win::GetWindowProc(form->Handle()), formProc);
}

TEST_F(ElasticFormTest, TouchesNoWindowOnceTheHookedOneIsGone) {
    auto* elastic = new TElasticForm(form.get());
    // Destroys the window that was hooked; Handle() then creates another one that the component
    // never took over.
    form->DestroyHandle();
    const win::HWND recreated = form->Handle();
    const win::WNDPROC marker = win::MakeWindowProc(
        [](win::HWND, win::UINT, win::WPARAM, win::LPARAM) -> win::LRESULT { return 0; });
    // The marker makes a wrong restore visible: if the destructor wrote its saved procedure into
    // the new window, the marker would be gone.
    win::SetWindowLongA(recreated, win::GWL_WNDPROC, marker);
    delete elastic;
    EXPECT_EQ(win::GetWindowProc(recreated), marker);
}

TEST_F(ElasticFormTest, InTheDesignerLeavesTheWindowAlone) {
    // Has to come before the construction, since the constructor decides there whether to take
    // over the window.
    form->SetDesigning(true);
    auto* elastic = new TElasticForm(form.get());
    EXPECT_FALSE(form->HandleAllocated());
    EXPECT_EQ(elastic->FFormHookStub, nullptr);
    EXPECT_EQ(elastic->FPrevFormProc, nullptr);
}

TEST_F(ElasticFormTest, SwitchesTheFormsAutoSizeOff) {
    form->SetAutoSize(true);
    new TElasticForm(form.get());
    EXPECT_FALSE(form->AutoSize());
}

TEST_F(ElasticFormTest, StartsWithThePublishedDefaults) {
    auto* elastic = new TElasticForm(form.get());
    // Values are read as ordinals through the type information, so a Boolean property shows up as
    // 0 or 1.
    const std::pair<const char*, int> defaults[] = {
        {"ElasticHorizontal", 1},   {"ElasticVertical", 1},        {"ElasticFont", 1},
        {"MaximizedPosX", 0},       {"MaximizedPosY", 0},          {"MinimumTrackWidth", 0},
        {"MinimumTrackHeight", 0},  {"MaximumTrackWidth", 0},      {"MaximumTrackHeight", 0},
        {"MaintainProportions", 0}, {"DBGridSelfResize", 0},       {"GridColumnWidthResize", 1},
        {"GridRowHeightResize", 1}, {"GridFontResize", 1},         {"FontWarning", 1},
        {"LookForExtraFonts", 1},   {"ResolutionIndependence", 1}, {"Active", 1},
    };
    for (auto [name, value] : defaults) {
        SCOPED_TRACE(name);
        const TPropInfo* prop = GetPropInfo(elastic, name);
        ASSERT_NE(prop, nullptr);
        EXPECT_EQ(GetOrdProp(elastic, *prop), value);
        EXPECT_TRUE(prop->HasDefault);
        // The declared default and the constructed value must agree: a form writer leaves out
        // properties that equal their default, and a mismatch would change them on reloading.
        EXPECT_EQ(prop->Default, value);
    }
    for (const char* name : {"DesignScreenWidth", "DesignFormWidth", "DesignFormTop"})
        EXPECT_FALSE(GetPropInfo(elastic, name)->HasDefault) << name;
    EXPECT_TRUE(elastic->Font()->SameAttributes(*form->Font()));
    // Equal attributes but separate objects: the component keeps its own copy, so a later change
    // to the form's font does not reach it by itself.
    EXPECT_NE(elastic->Font(), form->Font());
    EXPECT_EQ(elastic->BkGrndImage(), nullptr);
    EXPECT_EQ(elastic->FScreenWidth, win::GetSystemMetrics(win::SM_CXMAXIMIZED));
    EXPECT_EQ(elastic->FScreenHeight, win::GetSystemMetrics(win::SM_CYMAXIMIZED));
    EXPECT_TRUE(elastic->FFirstPass && elastic->FFirstActivation && elastic->FShowPending &&
                elastic->FRecapture && elastic->FRestoreFocus && elastic->FFontWarningPending);
    EXPECT_FALSE(elastic->FInitialised || elastic->FMaximized || elastic->FUserSized);
    EXPECT_EQ(elastic->FSpareFrames, 200);
    EXPECT_EQ(elastic->FFormPosition, poDesigned);
    EXPECT_TRUE(elastic->EFActiveControl.empty());
}

TEST_F(ElasticFormTest, RecordsTheFormsStateAtConstruction) {
    auto* edit = new TEdit(form.get());
    edit->SetName("Edit1");
    edit->SetParent(form.get());
    // The form's state is set up before the component exists, because the constructor takes the
    // snapshot.
    form->SetActiveControl(edit);
    form->SetWindowState(wsMaximized);
    form->SetPosition(poScreenCenter);
    auto* elastic = new TElasticForm(form.get());
    EXPECT_EQ(elastic->EFActiveControl, "Edit1");
    EXPECT_TRUE(elastic->FMaximized);
    EXPECT_EQ(elastic->FFormPosition, poScreenCenter);
}

TEST_F(ElasticFormTest, VersionIsAlways1000) {
    auto* elastic = new TElasticForm(form.get());
    const TPropInfo* version = GetPropInfo(elastic, "Version");
    // Zero, a negative number, a fraction and the real value: the setter accepts each one and the
    // version stays the same.
    for (long double value : {0.0L, -5.0L, 2.5L, 1000.0L}) {
        version->SetFloat(elastic, value);
        EXPECT_EQ(elastic->Version(), 1000.0f);
    }
}

TEST_F(ElasticFormTest, WriteFontKeepsTheFormsFontInStep) {
    auto* elastic = new TElasticForm(form.get());
    TFont bigger;
    bigger.SetName("DejaVu Sans");
    bigger.SetSize(14);
    elastic->WriteFont(&bigger);
    EXPECT_TRUE(elastic->Font()->SameAttributes(bigger));
    EXPECT_TRUE(form->Font()->SameAttributes(bigger));
    // Drives the two fonts apart, 8 against 14, so that the next write has a difference to remove.
    form->Font()->SetSize(8);
    elastic->WriteFont(elastic->Font()); // its own font: unchanged, the form follows again
    EXPECT_EQ(elastic->Font()->Size(), 14);
    EXPECT_EQ(form->Font()->Size(), 14);
}

TEST_F(ElasticFormTest, DoAfterResizeCallsTheHandlerWithTheComponent) {
    auto* elastic = new TElasticForm(form.get());
    elastic->DoAfterResize(); // no handler: nothing
    std::vector<TObject*> senders;
    elastic->OnAfterResize = [&](TObject* sender) { senders.push_back(sender); };
    elastic->DoAfterResize();
    // Exactly one entry: the call without a handler left no trace, and the second called the
    // handler once.
    EXPECT_THAT(senders, ::testing::ElementsAre(elastic));
}

} // namespace
