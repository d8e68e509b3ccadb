#include "platform/classes/TImage.h"

#include "platform/classes/ClassBuilder.h"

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

void TImage::Paint() {
    const TGraphic* graphic = FPicture->Graphic();
    if (!graphic || graphic->Empty())
        return;
    if (FStretch) {
        Canvas()->StretchDraw({0, 0, Width(), Height()}, *graphic);
    } else if (FCenter) {
        Canvas()->Draw((Width() - graphic->Width()) / 2, (Height() - graphic->Height()) / 2,
                       *graphic);
    } else {
        Canvas()->Draw(0, 0, *graphic);
    }
}
