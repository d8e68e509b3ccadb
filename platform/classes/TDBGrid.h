#pragma once

#include "platform/classes/TCustomGrid.h"
#include "platform/classes/TDBGridColumns.h"
#include "platform/classes/TDataSource.h"

#include <memory>

// A grid showing a data set's records: column objects, a title font and a data source (not
// owned).
class TDBGrid : public TCustomGrid {
    PUBLISHED_CLASS
public:
    explicit TDBGrid(TComponent* AOwner);

    TDBGridColumns* Columns() const { return FColumns.get(); }
    TDataSource* DataSource() const { return FDataSource; }
    void SetDataSource(TDataSource* value) { FDataSource = value; }
    TFont* TitleFont() const { return FTitleFont.get(); }
    void SetTitleFont(TFont* value);

private:
    std::unique_ptr<TDBGridColumns> FColumns = std::make_unique<TDBGridColumns>();
    TDataSource* FDataSource = nullptr;
    std::unique_ptr<TFont> FTitleFont = std::make_unique<TFont>();
};
