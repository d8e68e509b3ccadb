#include "calculator/Unit1.h"
#include "platform/classes/FormResources.h"
#include "platform/classes/FormText.h"
#include "platform/classes/TypInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

constexpr const char* kDesignMetrics[] = {
    "DesignScreenWidth",      "DesignScreenHeight", "DesignPixelsPerInch",
    "DesignFormWidth",        "DesignFormHeight",   "DesignFormClientWidth",
    "DesignFormClientHeight", "DesignFormLeft",     "DesignFormTop"};

const FormValue* StoredValue(const FormObject& object, std::string_view name) {
    auto found = std::ranges::find_if(
        object.properties, [&](const FormProperty& p) { return SameText(p.name, name); });
    return found == object.properties.end() ? nullptr : &found->value;
}

// The layout component is placed anew on the calculator window opened in the designer on the
// design machine (the window system's default screen): what it records must be what the form
// resource stores for it. Only the component's class name and published properties are used,
// since the calculator and the component do not know each other.
TEST(DesignMetrics, TheStoredDesignMetricsAreWhatTheDesignerRecordsForTheWindow) {
    const FormObject stored = ParseFormText(FindFormResource("TFORM1"));
    auto storedComponent = std::ranges::find_if(
        stored.children, [](const FormObject& child) { return child.name == "ElasticForm1"; });
    ASSERT_NE(storedComponent, stored.children.end());

    auto form = std::make_unique<TForm1>(nullptr);
    form->SetDesigning(true);
    form->ReadFormResource();
    delete form->FindComponent("ElasticForm1");
    const TClassInfo* elasticClass = FindClass("TElasticForm");
    ASSERT_TRUE(elasticClass && elasticClass->Create);
    TComponent* placed = elasticClass->Create(form.get());
    ASSERT_TRUE(placed->IsDesigning());

    for (const char* name : kDesignMetrics) {
        SCOPED_TRACE(name);
        const FormValue* value = StoredValue(*storedComponent, name);
        ASSERT_NE(value, nullptr);
        const TPropInfo* prop = GetPropInfo(placed, name);
        ASSERT_NE(prop, nullptr);
        EXPECT_EQ(GetOrdProp(placed, *prop), value->integer);
    }
}

} // namespace
