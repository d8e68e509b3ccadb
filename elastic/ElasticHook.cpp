// The form window's procedure while the component sits on the form: it runs the start setup,
// rescales the controls when the window is shown, maximised, restored, sized or moved to
// another display, fills in the tracking limits, and hands every message on afterwards.
#include "elastic/ElastFrm.h"
#include "elastic/ElasticProps.h"
#include "elastic/TefFrame.h"
#include "platform/classes/TApplication.h"
#include "platform/classes/TStatusBar.h"
#include "platform/win/Focus.h"
#include "platform/win/Geometry.h"
#include "platform/win/ScreenMetrics.h"

#include <cstdlib>

using namespace elastic;

namespace {

// From this count of position changes on, the form counts as sized by the user.
constexpr int kUserSizedCount = 10000;
// A size change of at most this many pixels on both axes does not rescale.
constexpr int kRescaleTolerance = 5;

// Gives the focus back to the window that had it, unless that was the form itself. Nothing
// having had the focus is no reason to take it from the window that has it now.
void RefocusUnless(win::HWND focus, win::HWND except) {
    if (focus != 0 && focus != except)
        win::SetFocus(focus);
}

// A tracking limit: 0 keeps the window system's value, above 0 pixels, below 0 a percentage.
void SetLimit(int& member, int setting, int extent) {
    if (setting != 0)
        member = PixelsOrPercent(setting, extent);
}

} // namespace

win::LRESULT TElasticForm::FormHookProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam,
                                        win::LPARAM lParam) {
    // Messages go on to the window they were delivered to: asking the form for its window
    // could create a new one while this one is going away.
    const bool destroying = msg == win::WM_DESTROY;
    TForm* form = OwnerForm();
    if (!destroying && !(Active && Application().MainForm() && form->Visible()))
        return win::CallWindowProc(FPrevFormProc, hwnd, msg, wParam, lParam);

    const win::HWND focus = win::GetFocus();
    // A dying window is only unhooked: no font, start setup or stored position for it.
    if (!destroying) {
        const TFont* formFont = form->Font();
        if (formFont->Color() != FFont->Color() || formFont->Size() != FFont->Size())
            WriteFont(FFont.get());
        if (FFirstActivation) {
            // The stored position comes after the start setup: applied inside it, the setup's
            // own move to the start bounds would undo it.
            FInStartSetup = true;
            StartSetup(hwnd);
            FInStartSetup = false;
        }
        if (FRestorePosPending && !FInStartSetup) {
            FRestorePosPending = false;
            ApplyStoredPosition();
            MoveToStartBounds();
        }
    }

    bool hidForCommand = false;
    switch (msg) {
    case win::WM_DESTROY:
        if (FFormHookStub) {
            // The stub that is running now stays alive: the window system holds it until
            // this call returns.
            win::SetWindowLongA(hwnd, win::GWL_WNDPROC, FPrevFormProc);
            FFormHookStub.reset();
            FHookedFormWindow = 0;
        }
        break;
    case win::WM_SIZE:
        HookSize(hwnd, wParam, focus);
        break;
    case win::WM_ACTIVATE:
        HookActivate(hwnd);
        break;
    case win::WM_ERASEBKGND:
        // A background this component painted is not erased again by the form.
        if (form->FormStyle() != fsMDIForm && form->FormStyle() != fsMDIChild &&
            HasBackgroundPicture()) {
            PaintBackground(static_cast<win::HDC>(wParam));
            return 0;
        }
        break;
    case win::WM_SHOWWINDOW:
        HookShowWindow(hwnd, focus);
        break;
    case win::WM_SETCURSOR:
        if (form->FormStyle() == fsNormal)
            FShown = true;
        break;
    case win::WM_GETMINMAXINFO:
        if (lParam != 0)
            FillMinMaxInfo(*reinterpret_cast<win::MINMAXINFO*>(lParam));
        break;
    case win::WM_WINDOWPOSCHANGING:
        if (++FPosChangeCount >= kUserSizedCount)
            FUserSized = true;
        break;
    case win::WM_DISPLAYCHANGE:
        HookDisplayChange();
        break;
    case win::WM_SYSCOMMAND:
        hidForCommand = HookSysCommand(wParam & 0xFFF0);
        break;
    case win::WM_SIZING:
        FSizing = true;
        FSized = true;
        break;
    case win::WM_ENTERSIZEMOVE:
        FRecapture = true;
        FAspectWidth = form->Width();
        FAspectHeight = form->Height();
        break;
    case win::WM_EXITSIZEMOVE:
        HookExitSizeMove();
        break;
    default:
        break;
    }
    const win::LRESULT result = win::CallWindowProc(FPrevFormProc, hwnd, msg, wParam, lParam);
    // A maximise or restore that ends in no size change sends no WM_SIZE to show them again.
    if (hidForCommand && FHidden)
        ShowControls();
    return result;
}

void TElasticForm::StartSetup(win::HWND hwnd) {
    ComputeStartGeometry();
    HideControls();
    if (FRestoreMaximized) {
        FPlacement.showCmd = win::SW_HIDE;
        win::SetWindowPlacement(hwnd, &FPlacement);
    }
    FAspectWidth = FStartWidth;
    FAspectHeight = FStartHeight;
    FInitialised = true;
    FScaledScreenWidth = FScreenWidth;
    FScaledScreenHeight = FScreenHeight;
    if (MaintainProportions)
        ComputeProportionalTrack();
    TForm* form = OwnerForm();
    if (form->FormStyle() == fsMDIChild) {
        if (form->WindowState() != wsMaximized)
            SizeMDIChild(FStartWidth, FStartHeight);
        if (form->WindowState() == wsMaximized)
            SizeMDIChild(form->ClientWidth(), form->ClientHeight());
        // The first show of the pass makes the controls visible.
        return;
    }
    // The messages of the steps above may have shown the controls again.
    HideControls();
    if (form->WindowState() != wsMaximized)
        MoveToStartBounds();
    ShowControls();
}

void TElasticForm::MoveToStartBounds() {
    OwnerForm()->SetBounds(FStartLeft, FStartTop, FStartWidth, FStartHeight);
}

void TElasticForm::HookSize(win::HWND hwnd, win::WPARAM kind, win::HWND focus) {
    if (FSizing || kind == win::SIZE_MINIMIZED)
        return;
    TForm* form = OwnerForm();
    const auto widthChange = [&] { return std::abs(form->Width() - FLastWidth); };
    const auto heightChange = [&] { return std::abs(form->Height() - FLastHeight); };
    if (kind == win::SIZE_MAXIMIZED && !FMaximized) {
        focus = win::GetFocus();
        if (widthChange() > kRescaleTolerance && heightChange() > kRescaleTolerance)
            HideControls();
        FUserSized = true;
        FMaximized = true;
        WriteFont(FFont.get());
    }
    if (FUserSized && kind == win::SIZE_RESTORED) {
        if (FMaximized) {
            focus = win::GetFocus();
            HideControls();
            FRestoreMaximized = false;
        }
        FMaximized = false;
        WriteFont(FFont.get());
    }
    // Until the user has sized the form, a size given by the program is undone; a form
    // without a border always keeps its start bounds unless maximised.
    if ((form->BorderStyle() == bsNone || !FUserSized) && form->WindowState() != wsMaximized)
        MoveToStartBounds();
    const auto sizeChanged = [&] {
        return widthChange() > kRescaleTolerance || heightChange() > kRescaleTolerance;
    };
    if (form->FormStyle() == fsMDIChild && sizeChanged())
        HideControls();
    if (sizeChanged()) {
        Resize();
        form->Repaint();
        ShowControls();
        FLastWidth = form->Width();
        FLastHeight = form->Height();
    }
    RefocusUnless(focus, hwnd);
    SaveWindowState();
    ShowControls();
}

void TElasticForm::HookActivate(win::HWND hwnd) {
    FPosChangeCount = kUserSizedCount;
    if (FStatusBarsPending) {
        FStatusBarsPending = false;
        RegisterLateStatusBars();
    }
    if (FPlacementLoaded && FRestoreMaximized) {
        OwnerForm()->SetWindowState(wsMaximized);
        FPlacementLoaded = false;
        FRestoreMaximized = false;
        FPlacement.showCmd = win::SW_SHOWMAXIMIZED;
        win::SetWindowPlacement(hwnd, &FPlacement);
        ShowControls();
    }
}

void TElasticForm::RegisterLateStatusBars() {
    const std::size_t count = FStatusBars.size();
    for (std::size_t i = 0; i < count; ++i) {
        TControl* bar = FStatusBars[i];
        AddControl(bar);
        bar->SetHeight(RoundScaled(bar->Height(), FStatusFactorY));
        bar->SetWidth(RoundScaled(bar->Width(), FStatusFactorX));
        // The positions follow the font factor of the last pass as well, the sizes do not.
        const long double lastFont = FLastFontFactor;
        bar->SetTop(RoundScaled(bar->Top(), FStatusFactorY * lastFont));
        bar->SetLeft(RoundScaled(bar->Left(), FStatusFactorX * lastFont));
        if (const auto* status = dynamic_cast<TStatusBar*>(bar)) {
            TStatusPanels* panels = status->Panels();
            for (int p = 0; p < panels->Count(); ++p)
                panels->Items(p)->SetWidth(RoundScaled(panels->Items(p)->Width(), FStatusFactorX));
        }
        if (!bar->ParentFont())
            bar->Font()->SetSize(RoundScaled(bar->Font()->Size(), FStatusFontFactor * lastFont));
        RecaptureControl(bar);
    }
}

void TElasticForm::HookShowWindow(win::HWND hwnd, win::HWND focus) {
    if (FRestoreSizePending) {
        if (!ResolutionIndependence)
            HideControls();
        FRestoreSizePending = false;
        FStartWidth = RoundScaled(FScreenWidth, FStoredWidth);
        FStartHeight = RoundScaled(FScreenHeight, FStoredHeight);
        MoveToStartBounds();
    }
    if (!FShown) {
        HideControls();
        Resize();
        ShowControls();
        FKeepHidden = false;
    }
    RefocusUnless(focus, hwnd);
}

void TElasticForm::FillMinMaxInfo(win::MINMAXINFO& info) {
    if (FFirstPass && OwnerForm()->WindowState() == wsMaximized) {
        Resize();
        FFirstPass = false;
    }
    // Before the first pass the window system's limits stand.
    if (FFirstPass)
        return;
    if (FMaxSizeX != 0)
        info.ptMaxSize.x = FMaxSizeX;
    if (FMaxSizeY != 0)
        info.ptMaxSize.y = FMaxSizeY;
    SetLimit(info.ptMaxPosition.x, MaximizedPosX, FScreenWidth);
    SetLimit(info.ptMaxPosition.y, MaximizedPosY, FScreenHeight);
    SetLimit(info.ptMinTrackSize.x, MinimumTrackWidth, FScreenWidth);
    SetLimit(info.ptMinTrackSize.y, MinimumTrackHeight, FScreenHeight);
    SetLimit(info.ptMaxTrackSize.x, MaximumTrackWidth, FScreenWidth);
    SetLimit(info.ptMaxTrackSize.y, MaximumTrackHeight, FScreenHeight);
}

void TElasticForm::HookDisplayChange() {
    DesignScreenWidth = win::GetSystemMetrics(win::SM_CXMAXIMIZED);
    DesignScreenHeight = win::GetSystemMetrics(win::SM_CYMAXIMIZED);
    // The form is kept in proportion to the screen it was last scaled for; that is the design
    // screen only when the form started without resolution independence.
    const int previousWidth = FScaledScreenWidth;
    const int previousHeight = FScaledScreenHeight;
    FScaledScreenWidth = DesignScreenWidth;
    FScaledScreenHeight = DesignScreenHeight;
    if (previousWidth == 0 || previousHeight == 0)
        return;
    const double fx = static_cast<double>(DesignScreenWidth) / previousWidth;
    const double fy = static_cast<double>(DesignScreenHeight) / previousHeight;
    const auto scaled = [fx, fy](const win::RECT& r) {
        const int left = RoundScaled(r.left, fx);
        const int top = RoundScaled(r.top, fy);
        return win::RECT{left, top, left + RoundScaled(r.Width(), fx),
                         top + RoundScaled(r.Height(), fy)};
    };
    TForm* form = OwnerForm();
    // The hiding below takes the focus from the control that has it; it is given back.
    if (const TWinControl* active = form->ActiveControl())
        EFActiveControl = active->Name();
    if (form->WindowState() == wsNormal) {
        const win::RECT to = scaled({form->Left(), form->Top(), form->Left() + form->Width(),
                                     form->Top() + form->Height()});
        form->SetBounds(to.left, to.top, to.Width(), to.Height());
    } else {
        // A maximised or minimised window already has the new screen's bounds from the
        // window system; the bounds it is restored to keep their share of the screen.
        const win::HWND hwnd = FormHandle();
        win::WINDOWPLACEMENT placement;
        if (win::GetWindowPlacement(hwnd, &placement)) {
            placement.rcNormalPosition = scaled(placement.rcNormalPosition);
            placement.showCmd = win::SW_SHOWNA; // the state stays
            win::SetWindowPlacement(hwnd, &placement);
        }
    }
    HideControls();
    Resize();
    ShowControls();
}

bool TElasticForm::HookSysCommand(win::WPARAM command) {
    TForm* form = OwnerForm();
    switch (command) {
    case win::SC_CLOSE:
        SaveWindowState();
        FShown = true;
        return false;
    case win::SC_MINIMIZE:
        if (const TWinControl* active = form->ActiveControl())
            EFActiveControl = active->Name();
        SaveWindowState();
        FShown = true;
        FMaximized = false;
        // The size before minimising: restoring it does not rescale.
        FLastWidth = form->Width();
        FLastHeight = form->Height();
        return false;
    case win::SC_RESTORE:
        if (form->FormStyle() != fsNormal)
            return false;
        [[fallthrough]];
    case win::SC_MAXIMIZE:
        if (const TWinControl* active = form->ActiveControl())
            EFActiveControl = active->Name();
        HideControls();
        return true;
    default:
        FShown = false;
        return false;
    }
}

void TElasticForm::HookExitSizeMove() {
    FUserSized = true;
    FSizing = false;
    // A loop that only moved the window does not rescale; one that sized it always does.
    if (FSized) {
        const win::HWND focus = win::GetFocus();
        HideControls();
        if (MaintainProportions)
            KeepProportions();
        Resize();
        OwnerForm()->Repaint();
        ShowControls();
        RefocusUnless(focus, 0);
        FSized = false;
    }
    FMaximized = false;
    SaveWindowState();
}
