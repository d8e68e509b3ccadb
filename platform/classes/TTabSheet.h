#pragma once

#include "platform/classes/TWinControl.h"

// One page of a page control.
class TTabSheet : public TWinControl {
    PUBLISHED_CLASS
public:
    using TWinControl::TWinControl;

    int PageIndex() const { return FPageIndex; }
    void SetPageIndex(int value) { FPageIndex = value; }

private:
    int FPageIndex = 0;
};
