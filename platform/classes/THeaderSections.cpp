/*
 * Builds the collection's type information on first call, with TCollection as parent and no
 * properties of its own.
 */
#include "platform/classes/THeaderSections.h"

#include "platform/classes/ClassBuilder.h"

const TClassInfo& THeaderSections::ClassInfo() {
    static const TClassInfo info =
        ClassBuilder<THeaderSections>("THeaderSections", &TCollection::ClassInfo()).Build();
    return info;
}
