// Where the form opens on this screen, and the proportions it keeps while being sized.
#include "elastic/ElastFrm.h"
#include "elastic/ElasticProps.h"
#include "elastic/TefFrame.h"
#include "platform/classes/TApplication.h"
#include "platform/win/ScreenMetrics.h"

#include <algorithm>

using namespace elastic;

namespace {

// The current screen over the design screen; 1.0 when no design screen was recorded, so the
// form then opens at its design bounds instead of at an infinite size.
double ScreenFactor(int current, int design) {
    if (design <= 0)
        return 1.0;
    return static_cast<double>(static_cast<long double>(current) / design);
}

} // namespace

void TElasticForm::ComputeStartGeometry() {
    TForm* form = OwnerForm();
    if (!ResolutionIndependence) {
        DesignScreenWidth = win::GetSystemMetrics(win::SM_CXMAXIMIZED);
        DesignScreenHeight = win::GetSystemMetrics(win::SM_CYMAXIMIZED);
    }
    // The spare records keep FFrames filled from the first call on.
    if (FFrames.empty()) {
        FControlCount = 0;
        FControlList.clear();
        FAlignedControls.clear();
        CollectControls(form);
        FControlCount = FInitialCount = static_cast<int>(FControlList.size());
        SortAlignedControls();
        FFrames.resize(FControlCount + FSpareFrames);
        for (int i = 0; i < FControlCount; ++i) {
            FFrames[i] = std::make_unique<TefFrame>();
            FFrames[i]->StoreBounds(FControlList[i]);
            FFrames[i]->FFrameOwner = this;
        }
        LoadWindowState();
        for (int i = 0; i < FControlCount; ++i)
            FFrames[i]->FWasVisible = FControlList[i]->Visible();
    }
    if (form->WindowState() == wsMaximized) {
        DesignFormTop = MaximizedTop();
        DesignFormLeft = MaximizedLeft();
        ComputeProportionalTrack();
        // A percentage is one of the design screen here: the bounds are scaled to this screen
        // below like any design size.
        DesignFormWidth = PixelsOrPercent(MaximumTrackWidth, DesignScreenWidth);
        DesignFormHeight = PixelsOrPercent(MaximumTrackHeight, DesignScreenHeight);
    }
    FScreenWidth = win::GetSystemMetrics(win::SM_CXMAXIMIZED);
    FScreenHeight = win::GetSystemMetrics(win::SM_CYMAXIMIZED);
    FScreenFactorX = FStatusFactorX = ScreenFactor(FScreenWidth, DesignScreenWidth);
    FScreenFactorY = FStatusFactorY = ScreenFactor(FScreenHeight, DesignScreenHeight);
    FFontScreenFactor = FStatusFontFactor = FScreenFactorY;
    FFirstActivation = false;
    FScaledFontSize = ElasticRound(form->Font()->Size() * FFontScreenFactor);

    FStartLeft = RoundScaled(DesignFormLeft, FScreenFactorX);
    FStartTop = RoundScaled(DesignFormTop, FScreenFactorY);
    // A form without a border is sized by its client area.
    const bool borderless = form->BorderStyle() == bsNone;
    FStartWidth = RoundScaled(borderless ? DesignFormClientWidth : DesignFormWidth, FScreenFactorX);
    FStartHeight =
        RoundScaled(borderless ? DesignFormClientHeight : DesignFormHeight, FScreenFactorY);

    switch (FFormPosition) {
    case poScreenCenter:
        FStartLeft = (win::GetSystemMetrics(win::SM_CXSCREEN) - FStartWidth) / 2;
        FStartTop = (win::GetSystemMetrics(win::SM_CYSCREEN) - FStartHeight) / 2;
        break;
    case poDesktopCenter:
        FStartLeft = (FScreenWidth - FStartWidth) / 2;
        FStartTop = (FScreenHeight - FStartHeight) / 2;
        break;
    case poMainFormCenter: {
        // Before there is a main form, the form centres on itself as the main form would.
        const TForm* main = Application().MainForm() ? Application().MainForm() : form;
        FStartLeft = main->Left() + (main->Width() - FStartWidth) / 2;
        FStartTop = main->Top() + (main->Height() - FStartHeight) / 2;
        break;
    }
    default:
        break;
    }

    PullStartOntoScreen(FStartWidth, FStartHeight);
    FPosChangeCount = 0;
}

void TElasticForm::PullStartOntoScreen(int width, int height) {
    if (FStartLeft + width > FScreenWidth)
        FStartLeft = (FScreenWidth - width) / 2;
    if (FStartTop + height > FScreenHeight)
        FStartTop = (FScreenHeight - height) / 2;
    if (FStartLeft < 0)
        FStartLeft = 0;
    if (FStartTop < 0)
        FStartTop = 0;
}

void TElasticForm::ApplyStoredPosition() {
    FStartLeft = RoundScaled(FScreenWidth, FStoredLeft);
    FStartTop = RoundScaled(FScreenHeight, FStoredTop);
    const int width = FRestoreSizePending ? RoundScaled(FScreenWidth, FStoredWidth) : FStartWidth;
    const int height =
        FRestoreSizePending ? RoundScaled(FScreenHeight, FStoredHeight) : FStartHeight;
    // The screen is the only display, so a window off it cannot be reached at all. Reachable:
    // the whole caption strip lies within the screen's height and at least a quarter of the
    // window's width within its width, enough to take hold of it.
    const int caption = win::GetSystemMetrics(win::SM_CYCAPTION);
    const int across = std::min(FStartLeft + width, FScreenWidth) - std::max(FStartLeft, 0);
    const bool reachable =
        FStartTop >= 0 && FStartTop + caption <= FScreenHeight && across > 0 && across >= width / 4;
    if (!reachable)
        PullStartOntoScreen(width, height);
}

int TElasticForm::MaximizedLeft() const {
    return PixelsOrPercent(MaximizedPosX, DesignScreenWidth);
}

int TElasticForm::MaximizedTop() const {
    return PixelsOrPercent(MaximizedPosY, DesignScreenHeight);
}

void TElasticForm::ComputeProportionalTrack() {
    // Without a screen or a design height there is no ratio to keep.
    if (!MaintainProportions || FScreenWidth <= 0 || FScreenHeight <= 0 || DesignFormHeight == 0)
        return;
    const double rw = static_cast<double>(static_cast<long double>(DesignFormWidth) / FScreenWidth);
    const double rh =
        static_cast<double>(static_cast<long double>(DesignFormHeight) / FScreenHeight);
    const double aspect =
        static_cast<double>(static_cast<long double>(DesignFormWidth) / DesignFormHeight);
    // The margins differ on purpose: the window system keeps more room at the sides.
    if (rw >= rh) {
        MaximumTrackWidth = FScreenWidth - 6;
        MaximumTrackHeight = RoundRatio(FScreenWidth - 6, 1, aspect);
    } else {
        MaximumTrackHeight = FScreenHeight - 5;
        MaximumTrackWidth = RoundScaled(FScreenHeight - 5, aspect);
    }
    FMaxSizeX = MaximumTrackWidth;
    FMaxSizeY = MaximumTrackHeight;
}

void TElasticForm::KeepProportions() {
    // Without both sides of the ratio nothing can be kept.
    if (FAspectHeight == 0 || FAspectWidth == 0)
        return;
    TForm* form = OwnerForm();
    int w = form->Width();
    int h = form->Height();
    const int dw = w - FAspectWidth;
    const int dh = h - FAspectHeight;
    FGrowing = w + h > FAspectWidth + FAspectHeight;
    // The side that changed more keeps its size; in a shrink, the one that shrank more.
    const bool widthLeads = FGrowing ? dw > dh : dw < dh;
    if (dw != dh) {
        if (widthLeads)
            h = RoundRatio(w, FAspectHeight, FAspectWidth);
        else
            w = RoundRatio(h, FAspectWidth, FAspectHeight);
    }
    form->SetBounds(form->Left(), form->Top(), w, h);
}
