#pragma once

#include "platform/classes/StretchAhead.h"
#include "platform/classes/TControl.h"
#include "platform/classes/TPicture.h"

// Shows a picture, stretched to its bounds when Stretch is set.
class TImage : public TGraphicControl {
    PUBLISHED_CLASS
public:
    explicit TImage(TComponent* AOwner);

    TPicture* Picture() const { return FPicture.get(); }
    // The picture's drawing surface, which only a bitmap has: raises EInvalidOperation when the
    // picture holds no bitmap. (The control's own painting canvas is TGraphicControl::Canvas.)
    TCanvas* Canvas() const;
    bool Stretch() const { return FStretch; }
    void SetStretch(bool value);
    bool Center() const { return FCenter; }
    void SetCenter(bool value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    // A stretched picture is stretched to the new size at once, beside whatever comes before
    // the next paint.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

protected:
    // The picture stretched to the bounds, centred in them, or at the top-left corner.
    void Paint() override;

private:
    std::unique_ptr<TPicture> FPicture;
    bool FStretch = false;
    bool FCenter = false;
    bool FTransparent = false;
    StretchAhead FStretched;
};
