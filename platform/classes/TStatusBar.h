#pragma once

#include "platform/classes/TStatusPanels.h"
#include "platform/classes/TWinControl.h"

#include <memory>

// A bar of panels along a form's edge.
class TStatusBar : public TWinControl {
    PUBLISHED_CLASS
public:
    explicit TStatusBar(TComponent* AOwner);

    TStatusPanels* Panels() const { return FPanels.get(); }

private:
    std::unique_ptr<TStatusPanels> FPanels = std::make_unique<TStatusPanels>();
};
