/*
 * Publishes a panel's width on top of what TCollectionItem publishes, in a table built on first
 * use.
 */
#include "platform/classes/TStatusPanel.h"

#include "platform/classes/ClassBuilder.h"

const TClassInfo& TStatusPanel::ClassInfo() {
    static const TClassInfo info =
        ClassBuilder<TStatusPanel>("TStatusPanel", &TCollectionItem::ClassInfo())
            .Integer("Width", &TStatusPanel::Width, &TStatusPanel::SetWidth)
            .Build();
    return info;
}
