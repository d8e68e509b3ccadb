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
