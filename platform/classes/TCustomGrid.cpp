/*
 * Keeps column widths and row heights in two vectors whose lengths are the column and row counts,
 * five each at first.
 */
#include "platform/classes/TCustomGrid.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/win/Host.h"

#include <algorithm>

const TClassInfo& TCustomGrid::ClassInfo() {
    static const TClassInfo info =
        ClassBuilder<TCustomGrid>("TCustomGrid", &TWinControl::ClassInfo()).Build();
    return info;
}

TCustomGrid::TCustomGrid(TComponent* AOwner)
    : TWinControl(AOwner), FColWidths(5, FDefaultColWidth), FRowHeights(5, FDefaultRowHeight) {}

void TCustomGrid::SetColCount(int value) {
    // A negative count becomes 0. Growing from 5 to 7 keeps the five widths and gives the two new
    // columns the default.
    FColWidths.resize(std::max(value, 0), FDefaultColWidth);
}

void TCustomGrid::SetRowCount(int value) {
    FRowHeights.resize(std::max(value, 0), FDefaultRowHeight);
}

void TCustomGrid::SetDefaultColWidth(int value) {
    FDefaultColWidth = value;
    // Overwrites widths set one by one as well.
    std::ranges::fill(FColWidths, value);
}

void TCustomGrid::SetDefaultRowHeight(int value) {
    FDefaultRowHeight = value;
    std::ranges::fill(FRowHeights, value);
}

int TCustomGrid::CanvasTextHeight(std::string_view text) const {
    // Measured by the host, so no window or context is needed.
    return win::CurrentHost().TextExtent(Font()->ToLogFont(), text).cy;
}
