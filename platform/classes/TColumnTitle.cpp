/*
 * Publishes the title's font. Setting it assigns into the existing font object, so the caller's
 * pointer is not kept and null changes nothing.
 */
#include "platform/classes/TColumnTitle.h"

#include "platform/classes/ClassBuilder.h"

const TClassInfo& TColumnTitle::ClassInfo() {
    static const TClassInfo info =
        ClassBuilder<TColumnTitle>("TColumnTitle", &TPersistent::ClassInfo())
            .Object("Font", "TFont", &TColumnTitle::Font, &TColumnTitle::SetFont)
            .Build();
    return info;
}

void TColumnTitle::SetFont(TFont* value) {
    if (value && value != FFont.get())
        FFont->Assign(*value);
}
