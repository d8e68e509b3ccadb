#pragma once

#include "platform/classes/Events.h"
#include "platform/classes/TCanvas.h"
#include "platform/classes/TComponent.h"
#include "platform/classes/TFont.h"

#include <memory>

class TWinControl;
class TForm;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };

// A visual element with bounds in its parent's client area, a font and visibility.
class TControl : public TComponent {
    PUBLISHED_CLASS
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* parent);

    virtual int Left() const { return FLeft; }
    virtual int Top() const { return FTop; }
    virtual int Width() const { return FWidth; }
    virtual int Height() const { return FHeight; }
    void SetLeft(int value) { SetBounds(value, Top(), Width(), Height()); }
    void SetTop(int value) { SetBounds(Left(), value, Width(), Height()); }
    void SetWidth(int value) { SetBounds(Left(), Top(), value, Height()); }
    void SetHeight(int value) { SetBounds(Left(), Top(), Width(), value); }
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    virtual int ClientWidth() const { return Width(); }
    virtual int ClientHeight() const { return Height(); }

    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool value);
    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign value);

    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* value);
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool value);
    // A control with ParentColor shows its parent's colour.
    TColor Color() const;
    void SetColor(TColor value);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool value);

    virtual std::string Caption() const { return FCaption; }
    virtual void SetCaption(const std::string& value);

    // The form this control is on (nullptr when it is on none).
    TForm* ParentForm() const;

    virtual void Click();
    // Marks the control for repainting; Repaint does it at once.
    virtual void Invalidate();
    void Repaint();

    TNotifyEvent OnClick;

protected:
    // Runs after the control's font changed (its own, or the parent's that it follows).
    virtual void FontChanged();
    virtual void TextChanged() {}
    virtual void VisibleChanged() {}
    void ParentFontChanged();

    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;

private:
    friend class TWinControl;

    TWinControl* FParent = nullptr;
    bool FVisible = true;
    bool FEnabled = true;
    TAlign FAlign = alNone;
    std::unique_ptr<TFont> FFont;
    bool FParentFont = true;
    bool FFollowingParent = false;
    TColor FColor = clBtnFace;
    bool FParentColor = true;
    std::string FCaption;
};

// A control without a window of its own, painted by its parent.
class TGraphicControl : public TControl {
    PUBLISHED_CLASS
public:
    explicit TGraphicControl(TComponent* AOwner);
    ~TGraphicControl() override;

    // The canvas while the control paints; it has no context at other times.
    TCanvas* Canvas() const { return FCanvas.get(); }
    // Paints the control on its parent's context, which the parent has set up for the
    // control's bounds (origin at its top-left corner, clipped to it).
    void PaintWith(win::HDC dc);

protected:
    virtual void Paint() {}

private:
    std::unique_ptr<TCanvas> FCanvas;
};
