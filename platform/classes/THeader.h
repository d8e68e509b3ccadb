#pragma once

#include "platform/classes/THeaderSections.h"
#include "platform/classes/TWinControl.h"

#include <memory>

// The older header class: sections that the elastic layout leaves alone.
class THeader : public TWinControl {
    PUBLISHED_CLASS
public:
    explicit THeader(TComponent* AOwner);

    THeaderSections* Sections() const { return FSections.get(); }

private:
    std::unique_ptr<THeaderSections> FSections = std::make_unique<THeaderSections>();
};
