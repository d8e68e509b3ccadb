#pragma once

#include "platform/classes/TDataSet.h"

// Links data-aware controls to a data set (not owned).
class TDataSource : public TComponent {
    PUBLISHED_CLASS
public:
    using TComponent::TComponent;

    TDataSet* DataSet() const { return FDataSet; }
    void SetDataSet(TDataSet* value) { FDataSet = value; }

private:
    TDataSet* FDataSet = nullptr;
};
