#pragma once

#include "platform/classes/TControl.h"

class TWinControl;

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// A line of text painted by its parent. With AutoSize it fits its bounds to the text in its
// font; the stored bounds of a loaded label are kept as the design machine measured them.
class TLabel : public TGraphicControl {
    PUBLISHED_CLASS
public:
    explicit TLabel(TComponent* AOwner);

    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    TWinControl* FocusControl() const { return FFocusControl; }
    // The label is told when that control is freed, and then has none.
    void SetFocusControl(TWinControl* value);

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;
    // The background in the label's colour unless it is transparent, then the caption in its
    // font, placed by Alignment and clipped to the bounds; greyed when disabled.
    void Paint() override;
    void FontChanged() override;
    void TextChanged() override;

private:
    void AdjustBounds();

    bool FAutoSize = true;
    bool FTransparent = false;
    TAlignment FAlignment = taLeftJustify;
    TWinControl* FFocusControl = nullptr;
};
