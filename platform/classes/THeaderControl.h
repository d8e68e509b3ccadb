/*
 * Ties one section list to the life of a windowed control: it is built with the control, so
 * Sections() never returns null.
 */
#pragma once

#include "platform/classes/THeaderSections.h"
#include "platform/classes/TWinControl.h"

#include <memory>

// A row of sized section headings.
class THeaderControl : public TWinControl {
    PUBLISHED_CLASS
public:
    explicit THeaderControl(TComponent* AOwner);

    THeaderSections* Sections() const { return FSections.get(); }

private:
    std::unique_ptr<THeaderSections> FSections = std::make_unique<THeaderSections>();
};
