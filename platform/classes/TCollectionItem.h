#pragma once

#include "platform/classes/TObject.h"

// One item of a collection; the collection owns it.
class TCollectionItem : public TPersistent {
    PUBLISHED_CLASS
};
