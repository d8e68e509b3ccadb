/*
 * Gives the panel collection its class table, adding no properties to those of TCollection.
 */
#include "platform/classes/TStatusPanels.h"

#include "platform/classes/ClassBuilder.h"

const TClassInfo& TStatusPanels::ClassInfo() {
    static const TClassInfo info =
        ClassBuilder<TStatusPanels>("TStatusPanels", &TCollection::ClassInfo()).Build();
    return info;
}
