/*
 * Registers the header control as creatable and publishes its sections without a setter: they are
 * reached through the control, not replaced.
 */
#include "platform/classes/THeaderControl.h"

#include "platform/classes/ClassBuilder.h"

const TClassInfo& THeaderControl::ClassInfo() {
    static const TClassInfo info =
        ClassBuilder<THeaderControl>("THeaderControl", &TWinControl::ClassInfo())
            .Object("Sections", "THeaderSections", &THeaderControl::Sections)
            .Creatable()
            .Build();
    return info;
}

THeaderControl::THeaderControl(TComponent* AOwner) : TWinControl(AOwner) {}
