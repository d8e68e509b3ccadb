/*
 * Stores scroll-bar visibility and range as plain values; setting either one neither scrolls nor
 * repaints anything.
 */
#pragma once

#include "platform/classes/TObject.h"

// A form's scroll-bar settings.
class TControlScrollBar : public TPersistent {
    PUBLISHED_CLASS
public:
    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { FVisible = value; }
    int Range() const { return FRange; }
    void SetRange(int value) { FRange = value; }

private:
    bool FVisible = true;
    int FRange = 0;
};
