#pragma once

#include "platform/classes/TColor.h"
#include "platform/classes/TObject.h"

enum TBrushStyle { bsSolid, bsClear };

// How a canvas fills areas: a solid colour, or not at all (bsClear).
class TBrush : public TPersistent {
    PUBLISHED_CLASS
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle value) { FStyle = value; }

    bool Assign(const TPersistent& source) override;

private:
    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
};
