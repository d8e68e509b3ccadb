// The scaling pass, and the hiding and showing of the form's controls around it.
#include "elastic/ElastFrm.h"
#include "elastic/ElasticProps.h"
#include "elastic/TefFrame.h"
#include "platform/win/Focus.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

using namespace elastic;

namespace {

// A client extent and its reference for a ratio; a reference of 0 has no ratio, so both
// become 1 and the controls keep their base sizes on that axis.
struct Extent {
    int client;
    int reference;
    double Ratio() const { return static_cast<double>(client) / reference; }
};

Extent ExtentOf(int client, int reference) {
    return reference == 0 ? Extent{1, 1} : Extent{client, reference};
}

// The factor an extra property of `kind` follows: the width's, the height's, or their mean.
long double KindFactor(std::uint8_t kind, double x, double y) {
    if (kind == 0)
        return x;
    if (kind == 1)
        return y;
    return std::sqrt(static_cast<long double>(x) * y);
}

// The property at the end of the record's path, or the size of the font found there. `broken`
// when a name of the path is not a property; no `prop` for an unset font.
struct PathEnd {
    TObject* object = nullptr;
    const TPropInfo* prop = nullptr;
    bool broken = false;
};

PathEnd ResolvePath(const TExtraProp& record) {
    PathEnd end{record.target};
    for (const std::string& name : record.path) {
        if (end.prop)
            end.object = GetObjectProp(end.object, *end.prop);
        end.prop = end.object ? GetPropInfo(end.object, name) : nullptr;
        if (!end.prop)
            return {.broken = true};
    }
    if (!end.prop)
        return {.broken = true};
    if (end.prop->TypeName == "TFont") {
        end.object = GetObjectProp(end.object, *end.prop);
        end.prop = end.object ? GetPropInfo(end.object, "size") : nullptr;
    }
    return end;
}

} // namespace

void TElasticForm::Resize() {
    if (!FInitialised)
        Initialize();
    if (FSizing)
        return;
    try {
        RunPass();
    } catch (...) {
        // The error goes on to the caller, which then skips its own show: the controls
        // hidden for the pass are shown again here, unless they are to stay hidden.
        if (FHidden && !FKeepHidden)
            ShowControls();
        throw;
    }
}

void TElasticForm::RunPass() {
    TForm* form = OwnerForm();
    if (!EFActiveControl.empty() && FRestoreFocus) {
        // Focusing window 0 would take the focus from every control: a name that matches no
        // registered windowed control moves nothing.
        if (const win::HWND handle = HandleOfControl(EFActiveControl)) {
            win::SetFocus(handle);
            FRestoreFocus = form->ActiveControl() == nullptr;
        }
    }
    if (FFirstPass) {
        FFirstPass = false;
        if (FRecapture) {
            for (int i = 0; i < FControlCount; ++i) {
                if (FControlList[i])
                    FFrames[i]->Capture(FControlList[i], FScreenFactorX, FScreenFactorY,
                                        FFontScreenFactor, 1.0);
            }
        }
        if (FScaledFontSize != 0)
            FFont->SetSize(FScaledFontSize);
        FRefClientWidth = RoundScaled(DesignFormClientWidth, FScreenFactorX);
        FRefClientHeight = RoundScaled(DesignFormClientHeight, FScreenFactorY);
        FRefFontSize = FFont->Size();
    } else if (!FExcluded.empty()) {
        const int count = std::min(FControlCount, static_cast<int>(FControlList.size()));
        for (int i = 0; i < count; ++i) {
            int found = 0;
            if (FindInList(&FExcluded, FControlList[i], found))
                FFrames[i]->FScaleEnabled = false;
        }
        FControlCount = static_cast<int>(FControlList.size());
        FExcluded.clear();
    }
    if (!form->IsDesigning()) {
        // The outer size over the reference client size: at the reference size the factor is
        // a little above 1, which the fonts have always been scaled with.
        if (FRefFontSize == 0 || FRefClientWidth == 0 || FRefClientHeight == 0) {
            FFontFactor = 1.0;
        } else {
            double fv = static_cast<double>(
                static_cast<long double>(std::int64_t{FRefFontSize} * form->Height()) /
                FRefClientHeight);
            const double fw = static_cast<double>(
                static_cast<long double>(std::int64_t{FRefFontSize} * form->Width()) /
                FRefClientWidth);
            fv = std::min(fv, fw);
            if (ElasticFont)
                FFont->SetSize(static_cast<int>(Round(fv)));
            FFontFactor = static_cast<double>(static_cast<long double>(fv) / FRefFontSize);
        }
        FLastFontFactor = FFontFactor;
        for (int i = 0; i < FControlCount; ++i) {
            if (!FControlList[i])
                continue;
            const Extent x = ExtentOf(form->ClientWidth(), FRefClientWidth);
            const Extent y = ExtentOf(form->ClientHeight(), FRefClientHeight);
            FFrames[i]->Apply(ElasticHorizontal, ElasticVertical, ElasticFont, x.client, y.client,
                              x.reference, y.reference, FFontFactor, FScreenFactorX,
                              FControlList[i]);
        }
        if (FExtraPropCount > 0)
            ScaleExtraProperties();
        if (FShowPending && !FKeepHidden) {
            ShowControls();
            FShowPending = false;
        }
    }
    DoAfterResize();
}

void TElasticForm::Initialize() {
    ComputeStartGeometry();
    FAspectWidth = FStartWidth;
    FAspectHeight = FStartHeight;
    FInitialised = true;
    if (MaintainProportions)
        ComputeProportionalTrack();
    if (!FNoInitialHide)
        HideControls();
    TForm* form = OwnerForm();
    if (form->FormStyle() == fsMDIChild && form->WindowState() != wsMaximized)
        SizeMDIChild(FStartWidth, FStartHeight);
}

void TElasticForm::SizeMDIChild(int width, int height) {
    TForm* form = OwnerForm();
    const int left = form->Left();
    const int top = form->Top();
    form->SetBounds(left, top, width, height);
    Resize();
    FPosChangeCount = 10000;
    form->SetBounds(left, top, FStartWidth, FStartHeight);
}

void TElasticForm::HideControls() {
    if (FHidden)
        return;
    FHidden = true;
    for (int i = 0; i < FControlCount; ++i) {
        if (FControlList[i])
            FFrames[i]->FWasVisible = FControlList[i]->Visible();
    }
    TForm* form = OwnerForm();
    // Backwards through the alignment order, so the aligned controls never re-flow; controls
    // inside a container go with it unless they are aligned themselves.
    for (auto it = FAlignedControls.rbegin(); it != FAlignedControls.rend(); ++it) {
        TControl* control = *it;
        if (!control || (control->Parent() != form && AlignOf(control) == alNone))
            continue;
        if (const TPropInfo* allowHiding = GetPropInfo(control, "AllowHiding");
            allowHiding && GetOrdProp(control, *allowHiding) == 0)
            SetOrdProp(control, *allowHiding, 1);
        control->SetVisible(false);
    }
}

void TElasticForm::ShowControls() {
    const int count = std::min(static_cast<int>(FControlList.size()), FControlCount);
    for (int i = 0; i < count; ++i) {
        if (FControlList[i])
            FControlList[i]->SetVisible(FFrames[i]->FWasVisible);
    }
    FHidden = false;
    TForm* form = OwnerForm();
    if (EFActiveControl.empty() || form->ActiveControl())
        return;
    const win::HWND handle = HandleOfControl(EFActiveControl);
    TWinControl* control = ControlOfHandle(handle);
    if (!control || !control->Enabled() || !control->Visible())
        return;
    win::SetFocus(handle);
    form->SetActiveControl(control);
    FRestoreFocus = form->ActiveControl() == nullptr;
}

void TElasticForm::ScaleExtraProperties() {
    TForm* form = OwnerForm();
    const double fx = ExtentOf(form->ClientWidth(), FRefClientWidth).Ratio();
    const double fy = ExtentOf(form->ClientHeight(), FRefClientHeight).Ratio();
    for (TExtraProp& record : FExtraProps) {
        const PathEnd end = ResolvePath(record);
        // A broken path ends the pass; the records after it wait for the next one.
        if (end.broken)
            return;
        if (!end.prop)
            continue;
        if (record.base == -1)
            record.base = RoundScaled(GetOrdProp(end.object, *end.prop),
                                      KindFactor(record.kind, FScreenFactorX, FScreenFactorY));
        SetOrdProp(end.object, *end.prop,
                   RoundScaled(record.base, KindFactor(record.kind, fx, fy)));
    }
}
