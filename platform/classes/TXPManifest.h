#pragma once

#include "platform/classes/TComponent.h"

// Declares that the program's controls draw with the system's visual styles; it has no
// properties and does nothing at run time.
class TXPManifest : public TComponent {
    PUBLISHED_CLASS
public:
    using TComponent::TComponent;
};
