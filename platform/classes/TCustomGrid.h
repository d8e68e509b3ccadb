#pragma once

#include "platform/classes/TWinControl.h"

#include <string_view>
#include <vector>

// A grid of cells: per-column widths and per-row heights, which start at the defaults.
// Setting a default gives every column (or row) that size.
class TCustomGrid : public TWinControl {
    PUBLISHED_CLASS
public:
    explicit TCustomGrid(TComponent* AOwner);

    int ColCount() const { return static_cast<int>(FColWidths.size()); }
    void SetColCount(int value);
    int RowCount() const { return static_cast<int>(FRowHeights.size()); }
    void SetRowCount(int value);
    int ColWidths(int index) const { return FColWidths.at(index); }
    void SetColWidths(int index, int value) { FColWidths.at(index) = value; }
    int RowHeights(int index) const { return FRowHeights.at(index); }
    void SetRowHeights(int index, int value) { FRowHeights.at(index) = value; }
    int DefaultColWidth() const { return FDefaultColWidth; }
    void SetDefaultColWidth(int value);
    int DefaultRowHeight() const { return FDefaultRowHeight; }
    void SetDefaultRowHeight(int value);

    // The pixel height of `text` as the grid's canvas draws it, in the grid's font.
    int CanvasTextHeight(std::string_view text) const;

private:
    int FDefaultColWidth = 64;
    int FDefaultRowHeight = 24;
    std::vector<int> FColWidths;
    std::vector<int> FRowHeights;
};
