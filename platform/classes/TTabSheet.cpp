/*
 * Publishes the page index of a tab sheet and marks the class as creatable, in a table built once.
 */
#include "platform/classes/TTabSheet.h"

#include "platform/classes/ClassBuilder.h"

const TClassInfo& TTabSheet::ClassInfo() {
    static const TClassInfo info =
        ClassBuilder<TTabSheet>("TTabSheet", &TWinControl::ClassInfo())
            .Integer("PageIndex", &TTabSheet::PageIndex, &TTabSheet::SetPageIndex)
            .Creatable()
            .Build();
    return info;
}
