/*
 * Registers the item base class under TPersistent; derived items such as TColumn name it as their
 * parent.
 */
#include "platform/classes/TCollectionItem.h"

#include "platform/classes/ClassBuilder.h"

const TClassInfo& TCollectionItem::ClassInfo() {
    static const TClassInfo info =
        ClassBuilder<TCollectionItem>("TCollectionItem", &TPersistent::ClassInfo()).Build();
    return info;
}
