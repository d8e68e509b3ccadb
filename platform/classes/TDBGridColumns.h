#pragma once

#include "platform/classes/TCollection.h"
#include "platform/classes/TColumn.h"

// The columns of a data-aware grid, in order.
class TDBGridColumns : public TCollection {
    PUBLISHED_CLASS
public:
    TColumn* Add() { return AddItem<TColumn>(); }
    TColumn* Items(int index) const { return static_cast<TColumn*>(TCollection::Items(index)); }
};
