#pragma once

#include "platform/classes/TCustomGrid.h"

// A grid of text cells, publishing its sizes.
class TStringGrid : public TCustomGrid {
    PUBLISHED_CLASS
public:
    using TCustomGrid::TCustomGrid;
};
