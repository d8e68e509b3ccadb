/*
 * Draws a picture stretched, centred or at the top-left corner, with Stretch taking precedence
 * over Center. SetBounds() starts the stretch as soon as the size changes; Paint() asks FStretched
 * for the result and falls back to the canvas's own stretching when there is none. The setters
 * request a repaint even when the value is unchanged.
 */
#include "platform/classes/TImage.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/rtl/Exception.h"

const TClassInfo& TImage::ClassInfo() {
    static const TClassInfo info =
        ClassBuilder<TImage>("TImage", &TGraphicControl::ClassInfo())
            .Object("Picture", "TPicture", &TImage::Picture)
            .Boolean("Stretch", &TImage::Stretch, &TImage::SetStretch, false)
            .Boolean("Center", &TImage::Center, &TImage::SetCenter, false)
            .Boolean("Transparent", &TImage::Transparent, &TImage::SetTransparent, false)
            .Creatable()
            .Build();
    return info;
}

TImage::TImage(TComponent* AOwner)
    : TGraphicControl(AOwner), FPicture(std::make_unique<TPicture>()) {
    FWidth = 105;
    FHeight = 105;
}

void TImage::SetStretch(bool value) {
    FStretch = value;
    Invalidate();
}

void TImage::SetCenter(bool value) {
    FCenter = value;
    Invalidate();
}

void TImage::SetTransparent(bool value) {
    FTransparent = value;
    Invalidate();
}

void TImage::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    // Compared before the base call, which updates the size that Width() and Height() report.
    const bool resized = AWidth != Width() || AHeight != Height();
    TGraphicControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    const TGraphic* graphic = FPicture->Graphic();
    if (!resized || !FStretch || !graphic || graphic->Empty() || Width() <= 0 || Height() <= 0 ||
        (Width() == graphic->Width() && Height() == graphic->Height()))
        return;
    // Ownership of the snapshot is shared, so its pixels need not die with a graphic that is
    // replaced in the meantime.
    if (std::shared_ptr<const win::PixelBuffer> pixels = graphic->Snapshot())
        FStretched.Start(std::move(pixels), Width(), Height());
}

TCanvas* TImage::Canvas() const {
    TBitmap* bitmap = FPicture->Bitmap();
    if (!bitmap)
        throw EInvalidOperation("Ein Bild kann nur geändert werden, wenn es ein Bitmap enthält");
    return bitmap->Canvas();
}

void TImage::Paint() {
    const TGraphic* graphic = FPicture->Graphic();
    if (!graphic || graphic->Empty())
        return;
    // Qualified because TImage::Canvas() is the bitmap's own surface, and raises when the picture
    // is a JPEG.
    TCanvas* canvas = TGraphicControl::Canvas();
    if (FStretch) {
        const win::PixelBuffer* stretched =
            FStretched.Stretched(graphic->Pixels(), Width(), Height());
        if (stretched)
            canvas->Draw(0, 0, *stretched);
        else
            canvas->StretchDraw({0, 0, Width(), Height()}, *graphic);
    } else if (FCenter) {
        // A graphic larger than the control gets a negative offset, which keeps its middle in
        // view: 205 pixels in a width of 105 start at -50.
        canvas->Draw((Width() - graphic->Width()) / 2, (Height() - graphic->Height()) / 2,
                     *graphic);
    } else {
        canvas->Draw(0, 0, *graphic);
    }
}
