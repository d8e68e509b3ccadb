/*
 * Publishes a column's width, font and title; the title has no setter, so it is changed only
 * through its own properties.
 */
#include "platform/classes/TColumn.h"

#include "platform/classes/ClassBuilder.h"

const TClassInfo& TColumn::ClassInfo() {
    static const TClassInfo info = ClassBuilder<TColumn>("TColumn", &TCollectionItem::ClassInfo())
                                       .Integer("Width", &TColumn::Width, &TColumn::SetWidth)
                                       .Object("Font", "TFont", &TColumn::Font, &TColumn::SetFont)
                                       .Object("Title", "TColumnTitle", &TColumn::Title)
                                       .Build();
    return info;
}

void TColumn::SetFont(TFont* value) {
    // The pointer is not kept: FFont stays the same object, and null or itself is ignored.
    if (value && value != FFont.get())
        FFont->Assign(*value);
}
