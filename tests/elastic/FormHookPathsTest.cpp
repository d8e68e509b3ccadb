// The window hook's less travelled paths: closing, late status bars, the stored window state
// applied at the start, the MDI child's start, and the saves at close and at a drag's end.
#include "FormHookFixture.h"

#include "elastic/TefFrame.h"
#include "platform/classes/TRegistry.h"
#include "platform/classes/TStatusBar.h"
#include "platform/classes/TStatusPanel.h"
#include "platform/win/Geometry.h"
#include "platform/win/UserInput.h"
#include "tests/platform/win/TemporaryRegistryRoot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using message_sequence::Matches;
using message_sequence::Others;

namespace {

using FormHookPathsTest = FormHookFixture<>;

TEST_F(FormHookPathsTest, CloseHidesTheMainFormEndsTheLoopAndFreeingItDestroysTheWindow) {
    Open();
    bool unhookedBeforePassedOn = false;
    onPassed = [&](win::UINT m) {
        if (m == win::WM_DESTROY)
            unhookedBeforePassedOn = !elastic->FFormHookStub;
    };
    const win::HWND hwnd = form->Handle();
    win::UserClose(hwnd);
    EXPECT_TRUE(Matches(passed, {{win::WM_SYSCOMMAND, win::SC_CLOSE},
                                 {win::WM_CLOSE},
                                 {win::WM_SHOWWINDOW, 0},
                                 {win::WM_ACTIVATE, win::WA_INACTIVE},
                                 {win::WM_WINDOWPOSCHANGING},
                                 {win::WM_WINDOWPOSCHANGED}}));
    EXPECT_TRUE(elastic->FShown);
    // Hidden, not destroyed: the window goes when the application frees its forms.
    EXPECT_TRUE(win::IsWindow(hwnd));
    EXPECT_FALSE(win::IsWindowVisible(hwnd));
    Application().ProcessMessages();
    EXPECT_TRUE(Application().Terminated());

    passed.clear();
    Application().FreeForms();
    EXPECT_TRUE(Matches(passed, {{win::WM_DESTROY}, {win::WM_NCDESTROY}}));
    EXPECT_TRUE(unhookedBeforePassedOn);
    EXPECT_FALSE(win::IsWindow(hwnd));
}

// Round(value x factor), halves to the even neighbour.
int Scaled(int value, double factor) {
    return static_cast<int>(std::nearbyint(static_cast<long double>(value) * factor));
}

TEST_F(FormHookPathsTest, StatusBarsAreRegisteredAndScaledInListOrderAtTheFirstActivation) {
    Create(1032, 748);
    struct Bar {
        TStatusBar* bar;
        Bounds before;
        std::vector<int> panels;
        int fontSize;
    };
    std::vector<Bar> bars;
    for (const char* name : {"StatusBarA", "StatusBarB"}) {
        auto* bar = new TStatusBar(form);
        bar->SetName(name);
        bar->SetParent(form);
        const int n = static_cast<int>(bars.size());
        bar->SetBounds(20 + 300 * n, 200 + 40 * n, 250, 21 + n);
        bar->Panels()->Add()->SetWidth(60 + n);
        bar->Panels()->Add()->SetWidth(101);
        bar->SetParentFont(false);
        bar->Font()->SetSize(10 + n);
        bars.push_back({bar, {}, {}, 0});
    }
    const auto geometry = [](TStatusBar* b) {
        return Bounds{b->Left(), b->Top(), b->Width(), b->Height()};
    };
    // As the bars stand when the first activation comes, and as it leaves them.
    std::vector<Bounds> activated;
    std::vector<int> controlCountAtActivation;
    onPassed = [&](win::UINT m) {
        if (m == win::WM_WINDOWPOSCHANGED && activated.empty())
            for (Bar& b : bars)
                b.before = geometry(b.bar);
        if (m == win::WM_ACTIVATE)
            for (Bar& b : bars)
                activated.push_back(geometry(b.bar));
    };
    form->Show();
    ASSERT_EQ(activated.size(), 2u);
    ASSERT_NE(elastic->FStatusFactorX, 1.0) << "a screen whose factors show the scaling";
    EXPECT_FALSE(elastic->FStatusBarsPending);
    const int count = elastic->FControlCount;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        SCOPED_TRACE(i);
        const Bar& b = bars[i];
        const double fx = elastic->FStatusFactorX, fy = elastic->FStatusFactorY;
        const double font = elastic->FLastFontFactor;
        EXPECT_EQ(activated[i],
                  (Bounds{Scaled(b.before[0], fx * font), Scaled(b.before[1], fy * font),
                          Scaled(b.before[2], fx), Scaled(b.before[3], fy)}));
        EXPECT_EQ(b.bar->Panels()->Items(0)->Width(), Scaled(60 + static_cast<int>(i), fx));
        EXPECT_EQ(b.bar->Panels()->Items(1)->Width(), Scaled(101, fx));
        EXPECT_EQ(b.bar->Font()->Size(),
                  Scaled(10 + static_cast<int>(i), elastic->FStatusFontFactor * font));
        // Registered, and recaptured from its scaled bounds.
        int index = -1;
        for (int c = 0; c < count; ++c)
            if (elastic->FControlList[c] == b.bar)
                index = c;
        ASSERT_GE(index, 0);
        const TefFrame& record = *elastic->FFrames[index];
        EXPECT_NEAR(record.FBaseWidth * record.FHorzFactor, b.bar->Width(), 1.0);
        EXPECT_NEAR(record.FBaseTop * record.FVertFactor, b.bar->Top(), 1.0);
    }
    // In list order: the first bar's record comes before the second's.
    const auto at = [&](TStatusBar* b) {
        return std::ranges::find(elastic->FControlList, b) - elastic->FControlList.begin();
    };
    EXPECT_LT(at(bars[0].bar), at(bars[1].bar));

    const std::vector<Bounds> once = {geometry(bars[0].bar), geometry(bars[1].bar)};
    Send(win::WM_ACTIVATE, win::WA_ACTIVE);
    EXPECT_EQ(elastic->FControlCount, count);
    EXPECT_EQ((std::vector<Bounds>{geometry(bars[0].bar), geometry(bars[1].bar)}), once);
}

TEST_F(FormHookPathsTest, AnMDIChildStartsAtItsStartSizeAndCountsAsUserSized) {
    Create(1032, 748);
    form->SetFormStyle(fsMDIChild);
    const Bounds created = FormBounds();
    form->Show();
    EXPECT_EQ(FormBounds(),
              (Bounds{created[0], created[1], elastic->FStartWidth, elastic->FStartHeight}));
    EXPECT_GE(passes, 1);
    EXPECT_TRUE(elastic->FUserSized);
    EXPECT_FALSE(elastic->FHidden);
    EXPECT_TRUE(Control("EditLaenge")->Visible());
    ExpectImageFollowsClientWidth();
}

constexpr char kKey[] = "Software\\Firm\\Rudder";

// The calculator window with a registry key named, on a registry of its own.
class FormHookStorageTest : public FormHookFixture<TemporaryRegistryRoot> {
protected:
    void CreateStored(int screenWidth = 1032, int screenHeight = 748) {
        Create(screenWidth, screenHeight);
        elastic->ElFrmIniFile = kKey;
    }
    static int Stored(const char* name) {
        TRegistry section;
        if (!section.OpenKey(std::string(kKey) + "\\Form1", false))
            return -1;
        return section.ReadInteger(name);
    }
    // Ends this run as the program ends; the store stays for the next.
    void EndRun() {
        Application().FreeForms();
        passed.clear();
        passes = 0;
    }
};

TEST_F(FormHookStorageTest, CloseAndTheEndOfADragSaveTheWindowState) {
    CreateStored();
    form->Show();
    const int right = Stored("wp NormPosRight");
    ASSERT_EQ(right, form->Left() + form->Width());

    win::UserBeginDrag(form->Handle(), win::SC_SIZE + win::WMSZ_RIGHT);
    win::UserDragStep(form->Handle(),
                      {form->Left(), form->Top(), right + 100, form->Top() + form->Height()});
    EXPECT_EQ(Stored("wp NormPosRight"), right) << "nothing is saved during the drag";
    win::UserEndDrag(form->Handle());
    EXPECT_EQ(Stored("wp NormPosRight"), right + 100);

    // A change the store did not see, then the close.
    elastic->ElFrmIniFile.clear();
    form->SetBounds(form->Left(), form->Top(), form->Width() + 50, form->Height());
    elastic->ElFrmIniFile = kKey;
    EXPECT_EQ(Stored("wp NormPosRight"), right + 100);
    win::UserClose(form->Handle());
    EXPECT_EQ(Stored("wp NormPosRight"), right + 150);
}

TEST_F(FormHookStorageTest, AStoredMaximisedWindowStartsHiddenAndIsMaximisedAtTheFirstActivation) {
    CreateStored();
    form->Show();
    win::UserMaximize(form->Handle());
    ASSERT_EQ(Stored("Window State"), static_cast<int>(wsMaximized));
    EndRun();

    CreateStored();
    bool zoomedWhenShown = true, zoomedWhenActivated = false;
    onPassed = [&](win::UINT m) {
        if (m == win::WM_SHOWWINDOW) {
            zoomedWhenShown = win::IsZoomed(form->Handle());
        }
        if (m == win::WM_ACTIVATE)
            zoomedWhenActivated = win::IsZoomed(form->Handle());
    };
    form->Show();
    // Shown at its normal bounds, maximised by the activation.
    EXPECT_FALSE(zoomedWhenShown);
    EXPECT_TRUE(zoomedWhenActivated);
    EXPECT_TRUE(Matches(passed,
                        {{win::WM_SHOWWINDOW, 1},
                         {win::WM_SIZE, win::SIZE_MAXIMIZED},
                         {win::WM_ACTIVATE, win::WA_ACTIVE}},
                        Others::Allowed));
    EXPECT_TRUE(win::IsZoomed(form->Handle()));
    EXPECT_TRUE(win::IsWindowVisible(form->Handle()));
    EXPECT_EQ(form->WindowState(), wsMaximized);
    EXPECT_FALSE(elastic->FRestoreMaximized);
    EXPECT_FALSE(elastic->FPlacementLoaded);
    EXPECT_TRUE(Control("EditLaenge")->Visible());
    ExpectImageFollowsClientWidth();
}

TEST_F(FormHookStorageTest, AStoredPositionComesAtTheFirstMessageAndTheSizeAtTheNextShow) {
    CreateStored();
    form->Show();
    win::UserDraggedTo(form->Handle(), {60, 40, 60 + 600, 40 + 380});
    win::UserEndDrag(form->Handle());
    ASSERT_EQ(FormBounds(), (Bounds{60, 40, 600, 380}));
    EndRun();

    CreateStored();
    std::vector<Bounds> moved;
    onPassed = [&](win::UINT m) {
        // Each new place once (showing the window also reports its unchanged bounds).
        if (m == win::WM_WINDOWPOSCHANGED && (moved.empty() || moved.back() != FormBounds()))
            moved.push_back(FormBounds());
    };
    form->Show();
    // The start bounds, then the stored position with the start size, then the stored size
    // at the show.
    EXPECT_EQ(moved,
              (std::vector<Bounds>{{247, 133, 479, 293}, {60, 40, 479, 293}, {60, 40, 600, 380}}));
    EXPECT_FALSE(elastic->FRestorePosPending);
    EXPECT_FALSE(elastic->FRestoreSizePending);
}

TEST_F(FormHookStorageTest, AStoredPositionWithoutAUsableSizeIsKept) {
    CreateStored();
    form->Show();
    win::UserDraggedTo(form->Handle(), {60, 40, 60 + 600, 40 + 380});
    win::UserEndDrag(form->Handle());
    EndRun();
    {
        TRegistry section;
        ASSERT_TRUE(section.OpenKey(std::string(kKey) + "\\Form1", false));
        ASSERT_TRUE(section.DeleteValue("Width"));
    }

    CreateStored();
    form->Show();
    EXPECT_EQ(FormBounds(), (Bounds{60, 40, 479, 293}));
}

TEST_F(FormHookStorageTest, AStoredPositionOffTheScreenIsPulledBackOntoIt) {
    // The stored size is 600 x 380 on a screen of 1032 x 748; the caption is SM_CYCAPTION high.
    const int caption = win::GetSystemMetrics(win::SM_CYCAPTION);
    const struct {
        const char* name;
        double fraction;
        Bounds expected;
    } cases[] = {
        {"Left", 1.5, {216, 40, 600, 380}},   // beyond the right edge: centred
        {"Left", -1.2, {0, 40, 600, 380}},    // beyond the left edge: at it
        {"Top", 3.9, {60, 184, 600, 380}},    // below the bottom: centred
        {"Top", -0.05, {60, 0, 600, 380}},    // the title bar above the top
        {"Left", 0.9, {216, 40, 600, 380}},   // 103 of 600 pixels across: too little to hold
        {"Left", 0.7, {722, 40, 600, 380}},   // 310 across: kept as the user left it
        {"Left", -0.3, {-310, 40, 600, 380}}, // 290 across on the left: kept
        {"Top", (748.0 - caption) / 748, {60, 748 - caption, 600, 380}}, // the caption just in
        {"Top", (749.0 - caption) / 748, {60, 184, 600, 380}},           // a pixel of it out
    };
    CreateStored();
    form->Show();
    win::UserDraggedTo(form->Handle(), {60, 40, 60 + 600, 40 + 380});
    win::UserEndDrag(form->Handle());
    EndRun();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " " << c.fraction);
        {
            TRegistry section;
            ASSERT_TRUE(section.OpenKey(std::string(kKey) + "\\Form1", false));
            section.WriteFloat("Left", 60.0 / 1032);
            section.WriteFloat("Top", 40.0 / 748);
            section.WriteFloat(c.name, c.fraction);
        }
        CreateStored();
        onPassed = nullptr;
        form->Show();
        EXPECT_EQ(FormBounds(), c.expected);
        // Closing saves where the window now is, so the next run starts from the case's own.
        EndRun();
    }
}

} // namespace
