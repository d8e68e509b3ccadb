/*
 * Publishes the scroll bar's Visible and Range with the defaults true and 0, the same values that
 * the fields start with.
 */
#include "platform/classes/TControlScrollBar.h"

#include "platform/classes/ClassBuilder.h"

const TClassInfo& TControlScrollBar::ClassInfo() {
    static const TClassInfo info =
        ClassBuilder<TControlScrollBar>("TControlScrollBar", &TPersistent::ClassInfo())
            .Boolean("Visible", &TControlScrollBar::Visible, &TControlScrollBar::SetVisible, true)
            .Integer("Range", &TControlScrollBar::Range, &TControlScrollBar::SetRange, 0)
            .Build();
    return info;
}
