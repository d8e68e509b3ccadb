#pragma once

#include "platform/classes/TFont.h"

#include <memory>

// The heading of a data-aware grid's column, with a font of its own.
class TColumnTitle : public TPersistent {
    PUBLISHED_CLASS
public:
    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* value);

private:
    std::unique_ptr<TFont> FFont = std::make_unique<TFont>();
};
