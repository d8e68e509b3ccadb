/*
 * Registers the column collection as a TCollection descendant, with no published properties of its
 * own.
 */
#include "platform/classes/TDBGridColumns.h"

#include "platform/classes/ClassBuilder.h"

const TClassInfo& TDBGridColumns::ClassInfo() {
    static const TClassInfo info =
        ClassBuilder<TDBGridColumns>("TDBGridColumns", &TCollection::ClassInfo()).Build();
    return info;
}
