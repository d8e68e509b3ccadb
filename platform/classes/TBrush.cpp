/*
 * Publishes the colour and style and ties them together: setting a colour also resets the style to
 * bsSolid, so a caller who wants a clear brush sets bsClear after the colour.
 */
#include "platform/classes/TBrush.h"

#include "platform/classes/ClassBuilder.h"

const TClassInfo& TBrush::ClassInfo() {
    static const TClassInfo info = ClassBuilder<TBrush>("TBrush", &TPersistent::ClassInfo())
                                       .Integer("Color", &TBrush::Color, &TBrush::SetColor)
                                       .Enum("Style", "TBrushStyle", {"bsSolid", "bsClear"},
                                             &TBrush::Style, &TBrush::SetStyle, bsSolid)
                                       .Build();
    return info;
}

void TBrush::SetColor(TColor value) {
    FColor = value;
    FStyle = bsSolid; // choosing a colour makes the brush solid, as on the platform
}

bool TBrush::Assign(const TPersistent& source) {
    const auto* brush = dynamic_cast<const TBrush*>(&source);
    if (!brush)
        return false;
    // Copied field by field because SetColor would turn a clear source brush solid.
    FColor = brush->FColor;
    FStyle = brush->FStyle;
    return true;
}
