#include "platform/classes/TStringGrid.h"

#include "platform/classes/ClassBuilder.h"

const TClassInfo& TStringGrid::ClassInfo() {
    // The published sizes are the grid's own members, so the table is built on the grid class.
    using T = TCustomGrid;
    static const TClassInfo info = [] {
        TClassInfo built =
            ClassBuilder<T>("TStringGrid", &TCustomGrid::ClassInfo())
                .Integer("ColCount", &T::ColCount, &T::SetColCount)
                .Integer("RowCount", &T::RowCount, &T::SetRowCount)
                .Integer("DefaultColWidth", &T::DefaultColWidth, &T::SetDefaultColWidth, 64)
                .Integer("DefaultRowHeight", &T::DefaultRowHeight, &T::SetDefaultRowHeight, 24)
                .Build();
        built.Create = [](TComponent* owner) -> TComponent* { return new TStringGrid(owner); };
        return built;
    }();
    return info;
}
