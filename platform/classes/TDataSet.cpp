/*
 * Registers the data set with one published property, Active, whose setter just records a flag;
 * setting it opens nothing by itself.
 */
#include "platform/classes/TDataSet.h"

#include "platform/classes/ClassBuilder.h"

const TClassInfo& TDataSet::ClassInfo() {
    static const TClassInfo info = ClassBuilder<TDataSet>("TDataSet", &TComponent::ClassInfo())
                                       .Boolean("Active", &TDataSet::Active, &TDataSet::SetActive)
                                       .Creatable()
                                       .Build();
    return info;
}
