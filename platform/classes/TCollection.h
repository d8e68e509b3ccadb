#pragma once

#include "platform/classes/TCollectionItem.h"

#include <memory>
#include <vector>

// An ordered list of owned items. Derived collections add items of their own item class.
class TCollection : public TPersistent {
    PUBLISHED_CLASS
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    TCollectionItem* Items(int index) const { return FItems.at(index).get(); }

protected:
    template <class Item> Item* AddItem() {
        auto item = std::make_unique<Item>();
        Item* added = item.get();
        FItems.push_back(std::move(item));
        return added;
    }

private:
    std::vector<std::unique_ptr<TCollectionItem>> FItems;
};
