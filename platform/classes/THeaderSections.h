/*
 * Narrows a general collection to header sections, so callers need no casts.
 */
#pragma once

#include "platform/classes/TCollection.h"
#include "platform/classes/THeaderSection.h"

// A header control's sections, in order.
class THeaderSections : public TCollection {
    PUBLISHED_CLASS
public:
    THeaderSection* Add() { return AddItem<THeaderSection>(); }
    THeaderSection* Items(int index) const {
        // The unchecked cast relies on items having been added through Add(), which asks for
        // THeaderSection objects.
        return static_cast<THeaderSection*>(TCollection::Items(index));
    }
};
