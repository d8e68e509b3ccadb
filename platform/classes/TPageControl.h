#pragma once

#include "platform/classes/TTabSheet.h"

#include <memory>

// Tab sheets shown one at a time, with a font for the tabs. The active page is not owned.
class TPageControl : public TWinControl {
    PUBLISHED_CLASS
public:
    explicit TPageControl(TComponent* AOwner);

    TTabSheet* ActivePage() const { return FActivePage; }
    void SetActivePage(TTabSheet* value) { FActivePage = value; }
    TFont* TabFont() const { return FTabFont.get(); }
    void SetTabFont(TFont* value);

private:
    TTabSheet* FActivePage = nullptr;
    std::unique_ptr<TFont> FTabFont = std::make_unique<TFont>();
};
