/*
 * Holds a control's bounds, visibility, colour, caption and font, and passes repaint requests up
 * to the parent. Colour is looked up through the parent each time it is read, while the parent's
 * font is copied into the control's own font object. TGraphicControl adds a canvas that has a
 * context only during PaintWith.
 */
#include "platform/classes/TControl.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/classes/TForm.h"
#include "platform/classes/TWinControl.h"
#include "platform/win/Geometry.h"

const TClassInfo& TControl::ClassInfo() {
    static const TClassInfo info =
        ClassBuilder<TControl>("TControl", &TComponent::ClassInfo())
            .Integer("Left", &TControl::Left, &TControl::SetLeft)
            .Integer("Top", &TControl::Top, &TControl::SetTop)
            .Integer("Width", &TControl::Width, &TControl::SetWidth)
            .Integer("Height", &TControl::Height, &TControl::SetHeight)
            .Enum("Align", "TAlign",
                  {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom"},
                  &TControl::Align, &TControl::SetAlign, alNone)
            .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true)
            .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
            .Object("Font", "TFont", &TControl::Font, &TControl::SetFont)
            .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
            .Integer("Color", &TControl::Color, &TControl::SetColor)
            .Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, true)
            .Event("OnClick", "TNotifyEvent", &TControl::OnClick)
            .Build();
    return info;
}

const TClassInfo& TGraphicControl::ClassInfo() {
    static const TClassInfo info =
        ClassBuilder<TGraphicControl>("TGraphicControl", &TControl::ClassInfo()).Build();
    return info;
}

TGraphicControl::TGraphicControl(TComponent* AOwner)
    : TControl(AOwner), FCanvas(std::make_unique<TCanvas>()) {}

TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::PaintWith(win::HDC dc) {
    FCanvas->SetHandle(dc);
    try {
        Paint();
    } catch (...) {
        // The canvas does not own the context, so it lets go of it even when Paint throws.
        FCanvas->SetHandle(0);
        throw;
    }
    FCanvas->SetHandle(0);
}

TControl::TControl(TComponent* AOwner) : TComponent(AOwner), FFont(std::make_unique<TFont>()) {
    FFont->OnChange = [this](TObject*) {
        // A font change made directly ends the following of the parent's font; one made by
        // ParentFontChanged, which sets the flag, does not.
        if (!FFollowingParent)
            FParentFont = false;
        FontChanged();
    };
}

TControl::~TControl() {
    // The handler captures this control, so it is removed before the control is taken apart.
    FFont->OnChange = nullptr;
    if (FParent)
        FParent->RemoveControl(this);
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == FParent)
        return;
    if (FParent)
        FParent->RemoveControl(this);
    if (parent)
        parent->InsertControl(this);
    // Comes last because it copies the font from FParent, which must be the new parent by then.
    ParentFontChanged();
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight)
        return;
    // Called before and after the change, so that an override working from the bounds can cover
    // both the old and the new place.
    Invalidate();
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    Invalidate();
}

void TControl::SetVisible(bool value) {
    if (value == FVisible)
        return;
    FVisible = value;
    VisibleChanged();
    // Goes straight to the parent: the control's own Invalidate does nothing once FVisible is
    // false, and the area it leaves must be redrawn.
    if (FParent)
        FParent->Invalidate();
}

void TControl::SetEnabled(bool value) {
    if (value != FEnabled) {
        FEnabled = value;
        Invalidate();
    }
}

void TControl::SetAlign(TAlign value) {
    FAlign = value;
}

void TControl::SetFont(TFont* value) {
    if (value)
        FFont->Assign(*value);
}

void TControl::SetParentFont(bool value) {
    if (value == FParentFont)
        return;
    FParentFont = value;
    ParentFontChanged();
}

TColor TControl::Color() const {
    // The lookup climbs until a control has ParentColor off or has no parent, and that one's
    // FColor is the answer. FColor is kept while ParentColor is on, so turning it off brings the
    // old colour back.
    return FParentColor && FParent ? FParent->Color() : FColor;
}

void TControl::SetColor(TColor value) {
    FColor = value;
    FParentColor = false;
    Invalidate();
}

void TControl::SetParentColor(bool value) {
    FParentColor = value;
    Invalidate();
}

void TControl::SetCaption(const std::string& value) {
    if (value == Caption())
        return;
    FCaption = value;
    TextChanged();
    Invalidate();
}

TForm* TControl::ParentForm() const {
    // Climbs to the topmost control; if that is not a TForm the cast gives nullptr. A form gets
    // itself.
    const TControl* c = this;
    while (c->FParent)
        c = c->FParent;
    return const_cast<TForm*>(dynamic_cast<const TForm*>(c));
}

void TControl::Click() {
    if (OnClick)
        OnClick(this);
}

void TControl::Invalidate() {
    if (FParent && FVisible)
        FParent->Invalidate();
}

void TControl::Repaint() {
    if (TForm* form = ParentForm(); form && form->HandleAllocated())
        win::UpdateWindow(form->Handle());
}

void TControl::FontChanged() {
    Invalidate();
}

void TControl::ParentFontChanged() {
    if (!FParentFont || !FParent)
        return;
    // Marks the assignment as the parent's, so the OnChange handler leaves FParentFont on and
    // later parent changes still arrive.
    FFollowingParent = true;
    FFont->Assign(*FParent->Font());
    FFollowingParent = false;
}
