#pragma once

#include "platform/classes/TControl.h"
#include "platform/classes/TCustomGrid.h"
#include "platform/classes/TFont.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/FloatMath.h"

#include <cstdlib>
#include <string_view>

// Access by name to the published properties the elastic routines use; a missing object or
// property gives nothing.
namespace elastic {

inline bool HasProp(const TObject* object, std::string_view name) {
    return object && GetPropInfo(object, name) != nullptr;
}

inline TFont* FontProp(const TObject* object, std::string_view name) {
    return object ? dynamic_cast<TFont*>(GetObjectProp(object, name)) : nullptr;
}

// A grid with columns of its own or a data source: its column widths and fonts are kept per
// column.
inline bool IsDataAwareGrid(const TObject* grid) {
    return HasProp(grid, "columns") || HasProp(grid, "DataSource");
}

// The height of a grid's title row (row 0); a grid without rows has none, and gives 0.
inline int TitleRowHeight(const TCustomGrid* grid) {
    return grid->RowCount() > 0 ? grid->RowHeights(0) : 0;
}

// The control's alignment; alNone for a class that does not publish one.
inline TAlign AlignOf(const TControl* control) {
    return HasProp(control, "Align") ? control->Align() : alNone;
}

// value x factor in extended precision, rounded once (an exact half to the even neighbour).
inline int RoundScaled(long double value, long double factor) {
    return static_cast<int>(Round(value * factor));
}

// `a` times `b` over `c` in extended precision, rounded once.
inline int RoundRatio(long double a, long double b, long double c) {
    return static_cast<int>(Round(a * b / c));
}

// Pixels for a setting that is a pixel count above 0 and a percentage of `extent` below 0.
inline int PixelsOrPercent(int value, int extent) {
    if (value >= 0)
        return value;
    return RoundRatio(std::abs(static_cast<long double>(value)), extent, 100);
}

// value x factor in extended precision, cut toward zero.
inline int TruncScaled(long double value, long double factor) {
    return static_cast<int>(Trunc(value * factor));
}

} // namespace elastic
