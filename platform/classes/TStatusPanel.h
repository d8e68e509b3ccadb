#pragma once

#include "platform/classes/TCollectionItem.h"

// The width in pixels of a status bar's panel.
class TStatusPanel : public TCollectionItem {
    PUBLISHED_CLASS
public:
    int Width() const { return FWidth; }
    void SetWidth(int value) { FWidth = value; }

private:
    int FWidth = 50;
};
