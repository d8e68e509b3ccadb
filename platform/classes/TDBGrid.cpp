/*
 * Registers the grid's published properties and guards the title font: the grid keeps its own
 * TFont for life and copies attributes into it.
 */
#include "platform/classes/TDBGrid.h"

#include "platform/classes/ClassBuilder.h"

const TClassInfo& TDBGrid::ClassInfo() {
    using T = TDBGrid;
    static const TClassInfo info =
        ClassBuilder<T>("TDBGrid", &TCustomGrid::ClassInfo())
            .Object("Columns", "TDBGridColumns", &T::Columns)
            .Object("DataSource", "TDataSource", &T::DataSource, &T::SetDataSource)
            .Object("TitleFont", "TFont", &T::TitleFont, &T::SetTitleFont)
            .Creatable()
            .Build();
    return info;
}

TDBGrid::TDBGrid(TComponent* AOwner) : TCustomGrid(AOwner) {}

void TDBGrid::SetTitleFont(TFont* value) {
    // Null is ignored, and so is the grid's own font.
    if (value && value != FTitleFont.get())
        FTitleFont->Assign(*value);
}
