#pragma once

#include "platform/classes/TCollectionItem.h"
#include "platform/classes/TColumnTitle.h"

// A column of a data-aware grid: its width, its font and its title.
class TColumn : public TCollectionItem {
    PUBLISHED_CLASS
public:
    int Width() const { return FWidth; }
    void SetWidth(int value) { FWidth = value; }
    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* value);
    TColumnTitle* Title() const { return FTitle.get(); }

private:
    int FWidth = 64;
    std::unique_ptr<TFont> FFont = std::make_unique<TFont>();
    std::unique_ptr<TColumnTitle> FTitle = std::make_unique<TColumnTitle>();
};
