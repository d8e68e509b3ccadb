/*
 * Registers the collection class under TPersistent, with no published properties of its own.
 */
#include "platform/classes/TCollection.h"

#include "platform/classes/ClassBuilder.h"

const TClassInfo& TCollection::ClassInfo() {
    static const TClassInfo info =
        ClassBuilder<TCollection>("TCollection", &TPersistent::ClassInfo()).Build();
    return info;
}
