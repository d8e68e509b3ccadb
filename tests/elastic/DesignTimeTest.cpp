/*
 * Runs a TElasticForm inside a form that is being designed and checks what it records when read,
 * what each timer tick refreshes and when the font warning appears. Open() reads a textual
 * description into the fixture's form and returns the component found there. A test then changes
 * the form or the component, lets simulated time pass with Tick() or Elapse(), and looks at the
 * component's fields or at the message boxes the headless host has collected. The host and the
 * screen metrics are shared by the whole process, so the fixture clears or restores them around
 * each test.
 */
#include "elastic/ElastFrm.h"
#include "platform/classes/FormReader.h"
#include "platform/classes/TApplication.h"
#include "platform/classes/TEdit.h"
#include "platform/classes/TTimer.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/win/MessageBox.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/ScreenMetrics.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Compared for equality with the text of the box, so the double spaces and capitals count.
constexpr const char* kWarning =
    "Form's Font is not True Type.  Only True Type font are guaranteed to resize well at all "
    "form sizes.  Consider Changing the form's font to one that is True Type.";

// A form with the calculator window's design geometry and its component, which holds the
// given stored values: none for a newly placed one.
std::string DesignedForm(const std::string& storedValues = "") {
    // storedValues lands inside the component's own block, so its last line needs its own newline
    // before `end`. Width and Height are outer sizes: the tests expect a client area of 772 x 323,
    // which is 16 and 38 less.
    return "object Form1: TForm\n  Left = 406\n  Top = 164\n  Width = 788\n  Height = 361\n"
           "  object ElasticForm1: TElasticForm\n" +
           storedValues + "  end\nend\n";
}

// The form opened again: the component brings the metrics stored on another machine.
const std::string kStoredValues = "DesignScreenWidth = 1280\n DesignScreenHeight = 1000\n"
                                  "DesignPixelsPerInch = 120\n DesignFormWidth = 1\n"
                                  "DesignFormHeight = 2\n DesignFormClientWidth = 3\n"
                                  "DesignFormClientHeight = 4\n DesignFormLeft = 5\n"
                                  "DesignFormTop = 6\n";

// Packs the values in a fixed order, screen, form size, client size, position, so one comparison
// covers them all. Expected arrays must list them in the same order.
std::array<int, 9> Metrics(const TElasticForm& e) {
    return {e.DesignScreenWidth,      e.DesignScreenHeight, e.DesignPixelsPerInch,
            e.DesignFormWidth,        e.DesignFormHeight,   e.DesignFormClientWidth,
            e.DesignFormClientHeight, e.DesignFormLeft,     e.DesignFormTop};
}

// A form open in the designer, read from its description.
class DesignTimeTest : public ::testing::Test {
protected:
    // Boxes left by an earlier test in the same process would otherwise be counted by Warnings().
    void SetUp() override { Host().ClearMessageBoxes(); }
    void TearDown() override {
        // The form goes first and takes its component and the design timer with it, so nothing can
        // tick during the rest of the cleanup.
        form.reset();
        // An answer callback may capture locals of a test body that has already ended, so it must
        // not stay installed.
        Host().SetMessageBoxAnswer(nullptr);
        Host().ClearMessageBoxes();
        win::SetScreenMetrics(screen);
    }

    static host::HeadlessHost& Host() { return host::HeadlessHost::Instance(); }

    TElasticForm* Open(const std::string& description = DesignedForm(), bool designing = true) {
        // Must precede the reading, because the component looks at the design state while it is
        // being constructed.
        form->SetDesigning(designing);
        ReadComponentText(form.get(), description);
        return dynamic_cast<TElasticForm*>(form->FindComponent("ElasticForm1"));
    }

    // Lets `elapsed` pass and processes the messages that became due, as the message loop does.
    static void Elapse(std::chrono::milliseconds elapsed) {
        // Time moves first and messages are handled second; the other way round, a timer falling
        // due now would wait for the next call.
        win::ElapseTimers(elapsed);
        Application().ProcessMessages();
    }
    // One full interval of the design timer, which the first test pins at 500 ms; the two values
    // have to change together.
    static void Tick() { Elapse(500ms); }

    // Counts since the last clearing, so the number is a running total and not that of the latest
    // tick.
    static std::size_t Warnings() { return Host().MessageBoxes().size(); }

    // Read when the fixture is constructed, before a test body can install other metrics, so
    // TearDown() has the original values to put back.
    const win::ScreenMetrics screen = win::GetScreenMetrics();
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
};

TEST_F(DesignTimeTest, ANewlyPlacedComponentRecordsTheDesignMetricsAndTakesNoWindow) {
    TElasticForm* elastic = Open();
    ASSERT_NE(elastic, nullptr);
    ASSERT_TRUE(elastic->IsDesigning());
    // The calculator window's stored metrics are exactly what the design machine records.
    EXPECT_EQ(Metrics(*elastic), (std::array{1696, 921, 96, 788, 361, 772, 323, 406, 164}));
    // In the designer the window procedure is not replaced, so there is nothing to hook and no
    // reason to create the window handle.
    EXPECT_EQ(elastic->FFormHookStub, nullptr);
    EXPECT_EQ(elastic->FPrevFormProc, nullptr);
    EXPECT_FALSE(form->HandleAllocated());
    EXPECT_FALSE(form->HorzScrollBar()->Visible());
    EXPECT_FALSE(form->VertScrollBar()->Visible());
    EXPECT_FALSE(form->Scaled());
    ASSERT_NE(elastic->FDesignTimer, nullptr);
    // Ownership ties the timer's life to the component's, which matters when the component is
    // deleted alone.
    EXPECT_EQ(elastic->FDesignTimer->Owner(), elastic);
    EXPECT_EQ(elastic->FDesignTimer->Interval(), 500);
    EXPECT_TRUE(elastic->FDesignTimer->Enabled());
}

// The same description read without the design state gives the opposite picture: no timer, a
// hooked window, scroll bars and scaling left as they were, and design metrics still zero because
// none were stored.
TEST_F(DesignTimeTest, NothingOfItHappensAtRunTime) {
    TElasticForm* elastic = Open(DesignedForm(), false);
    ASSERT_NE(elastic, nullptr);
    EXPECT_EQ(elastic->FDesignTimer, nullptr);
    EXPECT_NE(elastic->FFormHookStub, nullptr);
    EXPECT_TRUE(form->HorzScrollBar()->Visible());
    EXPECT_TRUE(form->VertScrollBar()->Visible());
    EXPECT_TRUE(form->Scaled());
    EXPECT_EQ(Metrics(*elastic), (std::array{0, 0, 0, 0, 0, 0, 0, 0, 0}));
    Tick();
    // Called directly because no timer would do it; the form still has its raster font, so only
    // the run-time state keeps the box away.
    elastic->CheckTrueTypeFont();
    EXPECT_EQ(Metrics(*elastic), (std::array{0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Warnings(), 0u);
}

TEST_F(DesignTimeTest, TheFormMetricsFollowAMoveOrResizeWithinOneTickButTheDesignScreenStays) {
    TElasticForm* elastic = Open(DesignedForm(kStoredValues));
    ASSERT_NE(elastic, nullptr);
    // The form reader's stored values replace what the constructor recorded.
    EXPECT_EQ(Metrics(*elastic), (std::array{1280, 1000, 120, 1, 2, 3, 4, 5, 6}));
    win::ScreenMetrics other = screen;
    // This screen differs in size and in pixels per inch from both the stored values and the
    // original screen, so an update of the design screen at a tick would show in the first three
    // numbers.
    other.workArea = {0, 0, 1000, 700};
    other.pixelsPerInch = 144;
    win::SetScreenMetrics(other);
    Elapse(499ms);
    EXPECT_EQ(elastic->DesignFormWidth, 1); // the first tick comes after 500 ms
    // 499 + 1 reaches the 500 ms interval exactly: the stored width of 1 gives way to the form's
    // real 788, while 1280, 1000 and 120 stay.
    Elapse(1ms);
    EXPECT_EQ(Metrics(*elastic), (std::array{1280, 1000, 120, 788, 361, 772, 323, 406, 164}));
    form->SetBounds(10, 20, 900, 500);
    Tick();
    EXPECT_EQ(Metrics(*elastic), (std::array{1280, 1000, 120, 900, 500, form->ClientWidth(),
                                             form->ClientHeight(), 10, 20}));
    EXPECT_EQ(form->ClientWidth(), 900 - 16);
}

TEST_F(DesignTimeTest, EachTickTakesTheActiveControlAndCopiesTheFormFont) {
    TElasticForm* elastic = Open();
    // The form owns the edit through the constructor argument, so the test does not delete it.
    auto* edit = new TEdit(form.get());
    edit->SetName("EditLaenge");
    edit->SetParent(form.get());
    form->SetActiveControl(edit);
    // The form starts with a raster font, which would otherwise raise the warning at the first
    // tick.
    elastic->FontWarning = false;
    Tick();
    EXPECT_EQ(elastic->EFActiveControl, "EditLaenge");
    // With no active control the recorded name has to become empty, not keep the last one.
    form->SetActiveControl(nullptr);
    form->Font()->SetHeight(-13);
    form->Font()->SetName("DejaVu Sans");
    Tick();
    EXPECT_EQ(elastic->EFActiveControl, "");
    EXPECT_TRUE(elastic->Font()->SameAttributes(*form->Font()));
    EXPECT_EQ(form->Font()->Height(), -13); // copied, not written back
}

TEST_F(DesignTimeTest, OnlySizeableBordersKeepAutoScrollAtEveryTick) {
    const struct {
        TFormBorderStyle style;
        bool keepsAutoScroll;
    } cases[] = {{bsNone, false},   {bsSingle, false},     {bsSizeable, true},
                 {bsDialog, false}, {bsToolWindow, false}, {bsSizeToolWin, true}};
    TElasticForm* elastic = Open();
    elastic->FontWarning = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        form->SetBorderStyle(c.style);
        for (int tick = 0; tick < 2; ++tick) {
            // Switched on again before both ticks: the second round shows that a tick clears it
            // every time, not just once after a change of border style.
            form->SetAutoScroll(true);
            Tick();
            EXPECT_EQ(form->AutoScroll(), c.keepsAutoScroll);
        }
    }
}

// One tick of a warning sequence: the settings before it and the warnings given so far after it.
struct TickStep {
    bool fontWarning;
    const char* fontName;
    // A running total for the case: 0, 0, 1, 1 means a single box, given at the third tick.
    std::size_t warningsAfter;
};

// The check is settled by the first tick that finds FontWarning on, whether the font passes or
// not. Ticks with it off leave the check pending.
TEST_F(DesignTimeTest, TheFontWarningComesOnceAndOnlyForARasterFontWhileSwitchedOn) {
    const struct {
        const char* name;
        std::vector<TickStep> steps;
    } cases[] = {
        {"raster font warns at the first tick only",
         {{true, "MS Sans Serif", 1}, {true, "MS Sans Serif", 1}, {true, "MS Sans Serif", 1}}},
        {"a font that passed never warns, even when changed later",
         {{true, "DejaVu Sans", 0}, {true, "MS Sans Serif", 0}, {true, "MS Sans Serif", 0}}},
        {"switched off it stays pending until switched on",
         {{false, "MS Sans Serif", 0},
          {false, "MS Sans Serif", 0},
          {true, "MS Sans Serif", 1},
          {true, "MS Sans Serif", 1}}},
        {"switched off at every tick never warns",
         {{false, "MS Sans Serif", 0}, {false, "MS Sans Serif", 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The pending state lives in the component, so each case needs a new one. Replacing the
        // form also destroys the former component and its timer, which could otherwise add boxes
        // to this case.
        form = std::make_unique<TForm>(nullptr);
        Host().ClearMessageBoxes();
        TElasticForm* elastic = Open();
        for (const TickStep& step : c.steps) {
            elastic->FontWarning = step.fontWarning;
            form->Font()->SetName(step.fontName);
            Tick();
            EXPECT_EQ(Warnings(), step.warningsAfter);
        }
    }
}

TEST_F(DesignTimeTest, TheWarningIsAModalOkDialogAndTicksWhileItIsOpenDoNothingMore) {
    TElasticForm* elastic = Open();
    std::vector<bool> pendingWhileOpen;
    // Runs while the message box call has not yet returned, so the two ticks inside are nested in
    // the tick that opened the box. If the pending flag were cleared only after the dialog closed,
    // each nested tick would open another box.
    Host().SetMessageBoxAnswer([&](const host::HeadlessHost::MessageBoxCall&) {
        pendingWhileOpen.push_back(elastic->FFontWarningPending);
        Tick(); // the designer's message loop goes on while the dialog is open
        Tick();
        return win::IDOK;
    });
    Tick();
    ASSERT_EQ(Warnings(), 1u);
    const auto& box = Host().MessageBoxes().front();
    EXPECT_EQ(box.text, kWarning);
    EXPECT_EQ(box.caption, "Warning");
    EXPECT_EQ(box.type, win::MB_OK | win::MB_ICONWARNING);
    // One entry, holding false: the callback ran once, and the flag was already cleared when the
    // box opened.
    EXPECT_EQ(pendingWhileOpen, std::vector<bool>{false});
    EXPECT_EQ(form->Font()->Name(), "MS Sans Serif"); // a notice only
}

TEST_F(DesignTimeTest, FreeingTheComponentStopsItsTimer) {
    TElasticForm* elastic = Open();
    delete elastic;
    // With the default raster font and the warning still pending, a surviving timer would raise a
    // box here.
    Tick();
    EXPECT_EQ(Warnings(), 0u);
}

} // namespace
