/*
 * Builds the type information for TXPManifest once, as a creatable child of TComponent.
 */
#include "platform/classes/TXPManifest.h"

#include "platform/classes/ClassBuilder.h"

const TClassInfo& TXPManifest::ClassInfo() {
    static const TClassInfo info =
        ClassBuilder<TXPManifest>("TXPManifest", &TComponent::ClassInfo()).Creatable().Build();
    return info;
}
