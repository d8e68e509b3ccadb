#pragma once

#include "platform/classes/TWinControl.h"

// A bar of buttons that all share one button size.
class TToolBar : public TWinControl {
    PUBLISHED_CLASS
public:
    explicit TToolBar(TComponent* AOwner);

    int ButtonWidth() const { return FButtonWidth; }
    void SetButtonWidth(int value) { FButtonWidth = value; }
    int ButtonHeight() const { return FButtonHeight; }
    void SetButtonHeight(int value) { FButtonHeight = value; }

private:
    int FButtonWidth = 23;
    int FButtonHeight = 22;
};
