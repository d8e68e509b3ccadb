/*
 * Sets up and tears down the elastic component's hold on its owner form. The constructor checks
 * the owner, then either starts the design-time capture or replaces the procedures of the form
 * window and its MDI client window, and afterwards copies the form's font and start state. The
 * replaced procedures and the window handles are kept in members, because the destructor needs
 * them to undo the take-over. Freed components are reported through the notification, which clears
 * the pointers held to them.
 */
#include "elastic/ElastFrm.h"

#include "elastic/TefFrame.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/classes/TImage.h"
#include "platform/classes/TRegistryIniFile.h"
#include "platform/rtl/Exception.h"
#include "platform/win/ScreenMetrics.h"

// Built once, at the first call. A literal true, false or 0 at the end of an entry equals the
// member's initialiser in the header, and the two must stay equal. Font, BkGrndImage and Version
// go through access functions, so setting the font by name also reaches the form.
const TClassInfo& TElasticForm::ClassInfo() {
    using T = TElasticForm;
    static const TClassInfo info =
        ClassBuilder<T>("TElasticForm", &TComponent::ClassInfo())
            .Boolean("ElasticHorizontal", &T::ElasticHorizontal, true)
            .Boolean("ElasticVertical", &T::ElasticVertical, true)
            .Boolean("ElasticFont", &T::ElasticFont, true)
            .Integer("DesignScreenWidth", &T::DesignScreenWidth)
            .Integer("DesignScreenHeight", &T::DesignScreenHeight)
            .Integer("DesignPixelsPerInch", &T::DesignPixelsPerInch)
            .Integer("MaximizedPosX", &T::MaximizedPosX, 0)
            .Integer("MaximizedPosY", &T::MaximizedPosY, 0)
            .Integer("MinimumTrackWidth", &T::MinimumTrackWidth, 0)
            .Integer("MinimumTrackHeight", &T::MinimumTrackHeight, 0)
            .Integer("MaximumTrackWidth", &T::MaximumTrackWidth, 0)
            .Integer("MaximumTrackHeight", &T::MaximumTrackHeight, 0)
            .Integer("DesignFormWidth", &T::DesignFormWidth)
            .Integer("DesignFormHeight", &T::DesignFormHeight)
            .Integer("DesignFormClientWidth", &T::DesignFormClientWidth)
            .Integer("DesignFormClientHeight", &T::DesignFormClientHeight)
            .Integer("DesignFormLeft", &T::DesignFormLeft)
            .Integer("DesignFormTop", &T::DesignFormTop)
            .Boolean("MaintainProportions", &T::MaintainProportions, false)
            .Object("Font", "TFont", &T::Font, &T::WriteFont)
            .Object("BkGrndImage", "TImage", &T::BkGrndImage, &T::WriteBkGrndImage)
            .Boolean("DBGridSelfResize", &T::DBGridSelfResize, false)
            .String("ElFrmIniFile", &T::ElFrmIniFile)
            .Float("Version", "Single", &T::Version, &T::WriteVersion)
            .Boolean("GridColumnWidthResize", &T::GridColumnWidthResize, true)
            .Boolean("GridRowHeightResize", &T::GridRowHeightResize, true)
            .Boolean("GridFontResize", &T::GridFontResize, true)
            .Boolean("FontWarning", &T::FontWarning, true)
            .Boolean("LookForExtraFonts", &T::LookForExtraFonts, true)
            .Boolean("ResolutionIndependence", &T::ResolutionIndependence, true)
            .String("EFActiveControl", &T::EFActiveControl)
            .Event("OnAfterResize", "TNotifyEvent", &T::OnAfterResize)
            .Boolean("Active", &T::Active, true)
            .Creatable()
            .Build();
    return info;
}

namespace {
[[maybe_unused]] const bool unitInitialised = [] {
    RegisterClass(TElasticForm::ClassInfo());
    return true;
}();

// Makes `stub` the window's procedure; true, with the procedure it replaced, only when the
// window exists and the replacement took place.
bool InstallStub(win::HWND window, const win::WNDPROC& stub, win::WNDPROC& previous) {
    if (window == 0 || !win::IsWindow(window))
        return false;
    // The call returns the procedure it replaces. It is the only record of it, needed both to hand
    // messages on and to restore the window later.
    previous = win::SetWindowLongA(window, win::GWL_WNDPROC, stub);
    return true;
}

// Gives the window its previous procedure back while it still exists, and releases the stub.
void RemoveStub(win::HWND window, win::WNDPROC& stub, const win::WNDPROC& previous) {
    // An empty stub means that nothing was installed, so the window is left alone. The procedure
    // is restored before the stub is released; otherwise the window would still point at a
    // released one.
    if (stub && win::IsWindow(window))
        win::SetWindowLongA(window, win::GWL_WNDPROC, previous);
    stub.reset();
}
} // namespace

TElasticForm::TElasticForm(TComponent* AOwner) : TComponent(AOwner) {
    // A null owner fails this test too. It has to come first, because OwnerForm() casts without a
    // check.
    if (!dynamic_cast<TForm*>(AOwner))
        throw Exception("Owner of TElasticForm component must be a form");
    FInitialised = false;
    int count = 0;
    for (int i = 0; i < AOwner->ComponentCount(); ++i) {
        if (dynamic_cast<TElasticForm*>(AOwner->Components(i)))
            ++count;
    }
    // The new component is already in the owner's list and counts itself, so 1 is the normal
    // result and 2 means another one exists. The check precedes the window take-over because the
    // destructor does not run for a constructor that throws.
    if (count > 1)
        throw Exception("A TElasticForm component already exists in " + AOwner->Name());
    TForm* form = OwnerForm();
    if (IsDesigning())
        BeginDesignCapture();
    else
        TakeOverWindows();

    // The property is looked up by name and may be absent, in which case nothing is changed. It is
    // turned off so that the form does not size itself while this component controls the layout.
    if (const TPropInfo* autoSize = GetPropInfo(form, "Autosize");
        autoSize && GetOrdProp(form, *autoSize) != 0)
        SetOrdProp(form, *autoSize, 0);
    // A separate copy, so later changes to the form's font do not alter this one.
    // RecordDesignScreen() relies on the copy being made.
    FFont = std::make_unique<TFont>();
    FFont->Assign(*form->Font());
    if (IsDesigning())
        RecordDesignScreen();
    // Kept as a name, not a pointer, so it cannot dangle when the control is freed; it stays empty
    // when no control is active.
    if (TWinControl* active = form->ActiveControl())
        EFActiveControl = active->Name();
    FScreenWidth = win::GetSystemMetrics(win::SM_CXMAXIMIZED);
    FScreenHeight = win::GetSystemMetrics(win::SM_CYMAXIMIZED);
    FFormPosition = form->Position();
    FMaximized = form->WindowState() == wsMaximized;
    WriteVersion(1000.0f);
}

// The stubs capture this object, so they must leave their windows before its members are
// destroyed.
TElasticForm::~TElasticForm() {
    RemoveStub(FHookedFormWindow, FFormHookStub, FPrevFormProc);
    RemoveStub(FHookedClientWindow, FClientHookStub, FPrevClientProc);
}

void TElasticForm::TakeOverWindows() {
    auto formStub = win::MakeWindowProc([this](win::HWND h, win::UINT m, win::WPARAM w,
                                               win::LPARAM l) { return FormHookProc(h, m, w, l); });
    win::HWND formWindow = FormHandle();
    // The members are filled only after a successful installation, which keeps the rule that a set
    // stub is an installed one.
    if (InstallStub(formWindow, formStub, FPrevFormProc)) {
        FFormHookStub = std::move(formStub);
        FHookedFormWindow = formWindow;
    }
    win::HWND clientWindow = FormClientHandle();
    // Only an MDI parent form has a client window; for other forms the take-over ends here.
    if (clientWindow == 0)
        return;
    auto clientStub =
        win::MakeWindowProc([this](win::HWND h, win::UINT m, win::WPARAM w, win::LPARAM l) {
            return ClientHookProc(h, m, w, l);
        });
    if (InstallStub(clientWindow, clientStub, FPrevClientProc)) {
        FClientHookStub = std::move(clientStub);
        FHookedClientWindow = clientWindow;
    }
}

win::HWND TElasticForm::FormHandle() const {
    return OwnerForm()->Handle();
}

win::HWND TElasticForm::FormClientHandle() const {
    return OwnerForm()->ClientHandle();
}

void TElasticForm::WriteFont(TFont* value) {
    // Null or the component's own font skips the copy, but the form still receives the current
    // font and is repainted.
    if (value && value != FFont.get())
        FFont->Assign(*value);
    TForm* form = OwnerForm();
    form->Font()->Assign(*FFont);
    form->Repaint();
}

void TElasticForm::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation != TOperation::opRemove || AComponent == nullptr)
        return;
    // The flag is cleared with the pointer, so that the two never disagree about a picture.
    if (AComponent == FBkGrndImage) {
        FBkGrndImage = nullptr;
        FHasBkImage = false;
    }
    // Runs for the background image as well, since the same control can also be in the registry.
    DropControl(AComponent);
}

void TElasticForm::DoAfterResize() {
    if (OnAfterResize)
        OnAfterResize(this);
}
