/*
 * Builds the section's type information on first call, adding an integer Width property on top of
 * the TCollectionItem parent.
 */
#include "platform/classes/THeaderSection.h"

#include "platform/classes/ClassBuilder.h"

const TClassInfo& THeaderSection::ClassInfo() {
    static const TClassInfo info =
        ClassBuilder<THeaderSection>("THeaderSection", &TCollectionItem::ClassInfo())
            .Integer("Width", &THeaderSection::Width, &THeaderSection::SetWidth)
            .Build();
    return info;
}
