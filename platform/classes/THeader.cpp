/*
 * Registers the older header as a creatable window control; Sections has no setter, since the
 * header owns that object from construction on.
 */
#include "platform/classes/THeader.h"

#include "platform/classes/ClassBuilder.h"

const TClassInfo& THeader::ClassInfo() {
    static const TClassInfo info = ClassBuilder<THeader>("THeader", &TWinControl::ClassInfo())
                                       .Object("Sections", "THeaderSections", &THeader::Sections)
                                       .Creatable()
                                       .Build();
    return info;
}

THeader::THeader(TComponent* AOwner) : TWinControl(AOwner) {}
