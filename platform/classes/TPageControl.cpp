/*
 * Publishes the active page and the tab font as object properties. The control keeps one TFont for
 * life, so setting the font copies attributes into it and leaves the caller's object with the
 * caller.
 */
#include "platform/classes/TPageControl.h"

#include "platform/classes/ClassBuilder.h"

const TClassInfo& TPageControl::ClassInfo() {
    using T = TPageControl;
    static const TClassInfo info =
        ClassBuilder<T>("TPageControl", &TWinControl::ClassInfo())
            .Object("ActivePage", "TTabSheet", &T::ActivePage, &T::SetActivePage)
            .Object("TabFont", "TFont", &T::TabFont, &T::SetTabFont)
            .Creatable()
            .Build();
    return info;
}

TPageControl::TPageControl(TComponent* AOwner) : TWinControl(AOwner) {}

void TPageControl::SetTabFont(TFont* value) {
    // Null leaves the font unchanged.
    if (value && value != FTabFont.get())
        FTabFont->Assign(*value);
}
