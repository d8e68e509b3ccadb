/*
 * Registers the link between controls and a data set; DataSet is a plain pointer that is stored,
 * not owned.
 */
#include "platform/classes/TDataSource.h"

#include "platform/classes/ClassBuilder.h"

const TClassInfo& TDataSource::ClassInfo() {
    static const TClassInfo info =
        ClassBuilder<TDataSource>("TDataSource", &TComponent::ClassInfo())
            .Object("DataSet", "TDataSet", &TDataSource::DataSet, &TDataSource::SetDataSet)
            .Creatable()
            .Build();
    return info;
}
