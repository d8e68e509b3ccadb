/*
 * Drives the calculator window through the elastic component's window hook and checks how the
 * start setup, resizes, drags, tracking limits, minimising, screen changes and background erase
 * come out. A test opens the window on a chosen screen, often writes the component's fields to
 * reach a state, then sends messages or sets bounds. Results are read from the form, the
 * component's fields and the fixture's record of passed messages and scaling passes. Tests that
 * loop over cases free the form after each case, so no state carries over.
 */
#include "FormHookFixture.h"

#include "elastic/ElastFrm.h"
#include "elastic/TefFrame.h"
#include "platform/classes/TApplication.h"
#include "platform/classes/TEdit.h"
#include "platform/classes/TImage.h"
#include "platform/win/DeviceContext.h"
#include "platform/win/Focus.h"
#include "platform/win/Geometry.h"
#include "platform/win/ScreenMetrics.h"
#include "tests/platform/classes/TestAssets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using FormHookTest = FormHookFixture<>;

// Each case takes away one condition of the gate: an active component, a main form, a form that is
// shown. The hook must then neither run its start setup nor correct the new bounds.
TEST_F(FormHookTest, AClosedGatePassesEveryMessageOnUntouched) {
    struct Case {
        const char* what;
        bool active, mainForm, shown;
    };
    const Case cases[] = {{"inactive", false, true, true},
                          {"no main form", true, false, true},
                          {"hidden", true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.mainForm) {
            Create();
        } else {
            // Created directly, not by Application().CreateForm, so the application gets no main
            // form; the case deletes the form itself.
            form = TForm::Create<THookForm1>(&Application());
            elastic = dynamic_cast<TElasticForm*>(form->FindComponent("ElasticForm1"));
        }
        elastic->Active = c.active;
        if (c.shown)
            form->Show();
        const int counted = elastic->FPosChangeCount;
        form->SetBounds(10, 20, 300, 200);
        EXPECT_TRUE(elastic->FFirstActivation);
        EXPECT_FALSE(elastic->FInitialised);
        EXPECT_EQ(elastic->FPosChangeCount, counted);
        EXPECT_EQ(FormBounds(), (Bounds{10, 20, 300, 200}));
        if (!c.mainForm)
            delete form;
        Application().FreeForms();
    }
}

TEST_F(FormHookTest, DestroyIsHandledBehindAClosedGateWithoutStartSetup) {
    Create();
    const win::HWND hwnd = form->Handle();
    const win::WNDPROC previous = elastic->FPrevFormProc;
    // A weak pointer watches the stub without keeping it alive, so its release can be seen.
    std::weak_ptr<const win::WindowProcedure> stub = elastic->FFormHookStub;
    bool stubAliveWhilePassedOn = false;
    // Wraps the fixture's recorder rather than replacing it, so Count still sees the message. The
    // stub must outlive this call, because it is still running while it passes the message on.
    elastic->FPrevFormProc =
        win::MakeWindowProc([&](win::HWND h, win::UINT m, win::WPARAM w, win::LPARAM l) {
            if (m == win::WM_DESTROY)
                stubAliveWhilePassedOn = !stub.expired();
            return win::CallWindowProc(previous, h, m, w, l);
        });
    Send(win::WM_DESTROY);
    EXPECT_TRUE(stubAliveWhilePassedOn);
    EXPECT_TRUE(stub.expired());
    EXPECT_EQ(win::GetWindowProc(hwnd), elastic->FPrevFormProc);
    EXPECT_FALSE(elastic->FFormHookStub);
    EXPECT_EQ(Count(win::WM_DESTROY), 1);
    EXPECT_TRUE(elastic->FFirstActivation);
    EXPECT_FALSE(elastic->FInitialised);
    // The recorder above refers to this test's locals.
    win::SetWindowLongA(hwnd, win::GWL_WNDPROC, previous);
}

TEST_F(FormHookTest, TheFirstMessageRunsTheStartSetupOnceWithItsNestedFirstPass) {
    Create(1032, 748);
    form->Show();
    // The design bounds scaled to this screen and rounded: 406 x 1032 / 1696 = 247.04, 164 x 748 /
    // 921 = 133.19, 788 x 1032 / 1696 = 479.49, 361 x 748 / 921 = 293.19.
    EXPECT_EQ(FormBounds(), (Bounds{247, 133, 479, 293}));
    EXPECT_FALSE(elastic->FFirstPass);
    EXPECT_TRUE(elastic->FInitialised);
    EXPECT_EQ(elastic->FLastWidth, 479);
    EXPECT_EQ(elastic->FLastHeight, 293);
    // The start bounds' messages come before the showing message they were nested in.
    EXPECT_TRUE(message_sequence::Matches(passed,
                                          {{win::WM_WINDOWPOSCHANGING},
                                           {win::WM_WINDOWPOSCHANGED},
                                           {win::WM_SIZE},
                                           {win::WM_SHOWWINDOW, 1},
                                           {win::WM_ACTIVATE, win::WA_ACTIVE},
                                           {win::WM_ERASEBKGND},
                                           {win::WM_PAINT}},
                                          message_sequence::Others::Allowed));
    ExpectImageFollowsClientWidth();
    // A second start setup would derive a start left of 0 from this; 247 shows that none ran.
    elastic->DesignFormLeft = 0;
    Send(win::WM_SETCURSOR);
    EXPECT_EQ(elastic->FStartLeft, 247);
}

TEST_F(FormHookTest, TheDesignScreenOpensAtTheDesignBounds) {
    Open();
    EXPECT_EQ(FormBounds(), (Bounds{406, 164, 788, 361}));
    EXPECT_EQ(Control("Image1")->Width(), 753);
}

// The form is user sized first, or the size set here could snap back. A difference of 5 on both
// sides is ignored, while 6 on one side alone is enough.
TEST_F(FormHookTest, ASizeChangeRescalesOnlyAboveFivePixels) {
    struct Case {
        int dw, dh, passes;
    };
    for (const Case& c : {Case{5, 5, 0}, Case{-5, -5, 0}, Case{6, 0, 1}, Case{0, -6, 1}}) {
        SCOPED_TRACE(testing::Message() << c.dw << " x " << c.dh);
        OpenUserSized();
        const int w = elastic->FLastWidth + c.dw;
        const int h = elastic->FLastHeight + c.dh;
        form->SetBounds(form->Left(), form->Top(), w, h);
        EXPECT_EQ(passes, c.passes);
        // The remembered size moves on only with a pass; after an ignored change it differs from
        // the window's real size.
        EXPECT_EQ(elastic->FLastWidth == w && elastic->FLastHeight == h, c.passes == 1);
        EXPECT_EQ(FormBounds()[2], w);
        TearDown();
    }
}

TEST_F(FormHookTest, AMaximizeHidesTheControlsOnlyWhenBothSidesGrowAboveFivePixels) {
    struct Case {
        int extraHeight;
        bool hidden;
    };
    for (const Case& c : {Case{5, false}, Case{6, true}}) {
        SCOPED_TRACE(c.extraHeight);
        OpenUserSized();
        // The maximised height is put just above the present one, while the width has far more
        // room (479 on a screen of 1032). So the height alone decides between 5 and 6.
        elastic->FMaxSizeY = form->Height() + c.extraHeight;
        form->SetWindowState(wsMaximized);
        EXPECT_EQ(passes, 1);
        // Noted by the fixture's OnAfterResize handler, since the controls are visible again once
        // SetWindowState returns.
        EXPECT_EQ(hiddenDuringPass, c.hidden);
        EXPECT_TRUE(elastic->FMaximized);
        EXPECT_TRUE(Control("Image1")->Visible());
        TearDown();
    }
}

// A size set by the program holds once an activation has made a sizeable form user sized. Without
// that activation, or without a border, the form returns to its start bounds.
TEST_F(FormHookTest, AProgramSetSizeSnapsBackUntilTheFormIsUserSized) {
    struct Case {
        const char* what;
        bool activated;
        TFormBorderStyle border;
        bool snapsBack;
    };
    const Case cases[] = {{"before activation", false, bsSizeable, true},
                          {"after activation", true, bsSizeable, false},
                          {"borderless", true, bsNone, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Create();
        form->SetBorderStyle(c.border);
        form->Show();
        const Bounds start = FormBounds();
        // The state between the start setup and the first activation.
        elastic->FPosChangeCount = 0;
        // Showing the form has already activated it, so the flag is cleared by hand and sent for
        // again only where wanted.
        elastic->FUserSized = false;
        if (c.activated)
            Send(win::WM_ACTIVATE, win::WA_ACTIVE);
        form->SetBounds(50, 40, 600, 400);
        EXPECT_EQ(FormBounds() == start, c.snapsBack);
        TearDown();
    }
}

// New bounds during a drag run no pass; WM_EXITSIZEMOVE makes up for it, and there one pixel is
// enough, unlike the five-pixel limit outside a drag. A move has no WM_SIZING and ends without a
// pass.
TEST_F(FormHookTest, ABorderDragRescalesOnceAtItsEndAndAMoveNotAtAll) {
    struct Case {
        const char* what;
        win::WPARAM command;
        int dx, dw, passes;
    };
    const Case cases[] = {{"1-pixel drag", win::SC_SIZE, 0, 1, 1},
                          {"pure move", win::SC_MOVE, 30, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        elastic->FPosChangeCount = 0;
        Send(win::WM_SYSCOMMAND, c.command);
        Send(win::WM_ENTERSIZEMOVE);
        if (c.dw != 0)
            Send(win::WM_SIZING);
        form->SetBounds(form->Left() + c.dx, form->Top(), form->Width() + c.dw, form->Height());
        EXPECT_EQ(passes, 0);
        Send(win::WM_EXITSIZEMOVE);
        EXPECT_EQ(passes, c.passes);
        EXPECT_TRUE(elastic->FUserSized);
        EXPECT_FALSE(elastic->FSizing);
        EXPECT_FALSE(elastic->FSized);
        TearDown();
    }
}

TEST_F(FormHookTest, TheTrackingLimitsAreFilledInAfterTheFirstPass) {
    Open(1366, 768);
    const win::MINMAXINFO defaults = [] {
        win::MINMAXINFO info;
        info.ptMinTrackSize = {win::GetSystemMetrics(win::SM_CXMINTRACK),
                               win::GetSystemMetrics(win::SM_CYMINTRACK)};
        info.ptMaxTrackSize = {win::GetSystemMetrics(win::SM_CXMAXTRACK),
                               win::GetSystemMetrics(win::SM_CYMAXTRACK)};
        return info;
    }();
    // A negative limit is a percentage of the screen, here 25% of 1366; a positive one, like the
    // 600 below, is in pixels.
    elastic->MinimumTrackWidth = -25;
    elastic->MaximumTrackHeight = 600;
    win::MINMAXINFO info = win::QueryMinMaxInfo(form->Handle());
    EXPECT_EQ(info.ptMinTrackSize.x, 342); // 341.5 to the even neighbour
    EXPECT_EQ(info.ptMaxTrackSize.y, 600);
    EXPECT_EQ(info.ptMinTrackSize.y, defaults.ptMinTrackSize.y);
    EXPECT_EQ(info.ptMaxTrackSize.x, defaults.ptMaxTrackSize.x);

    // Back to the state before the first pass, where the same limits must have no effect.
    elastic->FFirstPass = true;
    info = win::QueryMinMaxInfo(form->Handle());
    EXPECT_EQ(info.ptMinTrackSize.x, defaults.ptMinTrackSize.x);
    EXPECT_EQ(info.ptMaxTrackSize.y, defaults.ptMaxTrackSize.y);
}

// The last size must survive the minimise: if the icon's size replaced it, the restore would look
// like a large change and rescale.
TEST_F(FormHookTest, MinimizeRemembersTheFocusedFieldAndTheRestoreDoesNotRescale) {
    OpenUserSized();
    auto* field = dynamic_cast<TEdit*>(Control("EditLaenge"));
    field->SetFocus();
    const Bounds before = FormBounds();
    Send(win::WM_SYSCOMMAND, win::SC_MINIMIZE);
    EXPECT_TRUE(win::IsIconic(form->Handle()));
    EXPECT_EQ(elastic->EFActiveControl, "EditLaenge");
    EXPECT_TRUE(elastic->FShown);
    EXPECT_EQ(elastic->FLastWidth, before[2]);
    EXPECT_EQ(elastic->FLastHeight, before[3]);
    Send(win::WM_SYSCOMMAND, win::SC_RESTORE);
    EXPECT_EQ(FormBounds(), before);
    EXPECT_EQ(passes, 0);
    EXPECT_FALSE(elastic->FHidden);
    EXPECT_TRUE(field->Visible());
}

// The component's font leads: a colour or size set on the form's font is undone, while another
// face name stays.
TEST_F(FormHookTest, TheFormFontFollowsTheComponentsInColourAndSizeOnly) {
    struct Case {
        const char* what;
        void (*change)(TFont&);
        bool reset;
    };
    const Case cases[] = {{"colour", [](TFont& f) { f.SetColor(clRed); }, true},
                          {"size", [](TFont& f) { f.SetSize(f.Size() + 3); }, true},
                          {"name", [](TFont& f) { f.SetName("Other Face"); }, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        c.change(*form->Font());
        Send(win::WM_SETCURSOR);
        const TFont& mine = *elastic->Font();
        const TFont& formFont = *form->Font();
        EXPECT_EQ(formFont.Color() == mine.Color() && formFont.Size() == mine.Size() &&
                      formFont.Name() == mine.Name(),
                  c.reset);
        TearDown();
    }
}

TEST_F(FormHookTest, ADisplayChangeScalesTheBoundsInOneCall) {
    Create(1024, 738);
    elastic->ResolutionIndependence = false;
    form->Show();
    form->SetBounds(100, 50, 400, 300);
    ASSERT_EQ(FormBounds(), (Bounds{100, 50, 400, 300}));
    passed.clear();
    passes = 0;
    UseScreen(1280, 994);
    Send(win::WM_DISPLAYCHANGE);
    // Each direction has its own factor: 1280 / 1024 = 1.25 turns 100 and 400 into 125 and 500,
    // and 994 / 738 = 1.347 turns 50 and 300 into 67 and 404.
    EXPECT_EQ(FormBounds(), (Bounds{125, 67, 500, 404}));
    // One report means that position and size were set together, with no half-changed window in
    // between.
    EXPECT_EQ(Count(win::WM_WINDOWPOSCHANGED), 1);
    EXPECT_GE(passes, 1);
    EXPECT_EQ(elastic->DesignScreenWidth, 1280);
    EXPECT_EQ(elastic->DesignScreenHeight, 994);
    ExpectImageFollowsClientWidth();
}

TEST_F(FormHookTest, ADisplayChangeWithoutAPreviousSizeKeepsTheBounds) {
    OpenUserSized();
    const Bounds before = FormBounds();
    // Without an earlier screen width there is no ratio to scale by, yet the new screen still
    // becomes the design screen.
    elastic->FScaledScreenWidth = 0;
    UseScreen(1280, 994);
    Send(win::WM_DISPLAYCHANGE);
    EXPECT_EQ(FormBounds(), before);
    EXPECT_EQ(elastic->DesignScreenWidth, 1280);
}

TEST_F(FormHookTest, TheControlsFollowEveryResizeWithinTheTrackingLimits) {
    Open(1032, 748);
    elastic->MinimumTrackWidth = 500;
    // A border drag below the limit ends at the limit.
    Send(win::WM_SYSCOMMAND, win::SC_SIZE);
    Send(win::WM_ENTERSIZEMOVE);
    Send(win::WM_SIZING);
    form->SetBounds(form->Left(), form->Top(), 300, 400);
    Send(win::WM_EXITSIZEMOVE);
    EXPECT_EQ(FormBounds()[2], 500);
    EXPECT_EQ(FormBounds()[3], 400);
    ExpectImageFollowsClientWidth();
    // The reference for the round trip: maximising must enlarge the font, and restoring must bring
    // back exactly this size.
    const int dragFont = elastic->Font()->Size();

    Send(win::WM_SYSCOMMAND, win::SC_MAXIMIZE);
    EXPECT_TRUE(win::IsZoomed(form->Handle()));
    ExpectImageFollowsClientWidth();
    EXPECT_GT(elastic->Font()->Size(), dragFont);

    Send(win::WM_SYSCOMMAND, win::SC_RESTORE);
    EXPECT_EQ(FormBounds()[2], 500);
    ExpectImageFollowsClientWidth();
    EXPECT_EQ(elastic->Font()->Size(), dragFont);

    UseScreen(1548, 1122);
    Send(win::WM_DISPLAYCHANGE);
    // The new screen is 1.5 times the old one (1548 / 1032 and 1122 / 748), so 500 becomes 750.
    EXPECT_EQ(FormBounds()[2], 750);
    ExpectImageFollowsClientWidth();
    EXPECT_TRUE(Control("Image1")->Visible());
}

} // namespace

namespace {

TEST_F(FormHookTest, TheEraseIsPassedOnUnlessTheComponentPaintedABackground) {
    Open();
    const win::HDC dc = win::GetDC(form->Handle());
    // No picture (the calculator's case): the form erases its background itself.
    Send(win::WM_ERASEBKGND, dc);
    EXPECT_EQ(Count(win::WM_ERASEBKGND), 1);

    // A one-pixel red bitmap (24 bits, row padded to 4 bytes) stretched over the client area.
    auto* image = new TImage(form);
    // Bitmap pixels are stored blue, green, red, so the third byte makes this one red.
    image->Picture()->LoadFromData(test_assets::StoredPicture(
        "TBitmap", test_assets::MakeBmp(24, 1, 1, {}, {0x00, 0x00, 0xFF, 0x00})));
    image->SetAlign(alClient);
    elastic->WriteBkGrndImage(image);
    passed.clear();
    // Once the component has painted, the form's own procedure must not see the message, or it
    // could erase the picture again.
    EXPECT_EQ(Send(win::WM_ERASEBKGND, dc), 0);
    EXPECT_EQ(Count(win::WM_ERASEBKGND), 0);
    const win::PixelBuffer* surface = win::GetWindowSurface(form->Handle());
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->At(surface->width / 2, surface->height / 2), win::OpaquePixel(0xFF, 0, 0));
    win::ReleaseDC(form->Handle(), dc);
}

} // namespace
