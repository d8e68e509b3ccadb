/*
 * Gives TCollection a typed interface for panels. Items casts without a check, so the collection
 * must hold only TStatusPanel items.
 */
#pragma once

#include "platform/classes/TCollection.h"
#include "platform/classes/TStatusPanel.h"

// A status bar's panels, in order.
class TStatusPanels : public TCollection {
    PUBLISHED_CLASS
public:
    TStatusPanel* Add() { return AddItem<TStatusPanel>(); }
    TStatusPanel* Items(int index) const {
        return static_cast<TStatusPanel*>(TCollection::Items(index));
    }
};
