/*
 * Answers questions about classes at run time from tables that hold a class's own entries and a
 * pointer to its parent's table. Look-ups walk that chain from the class towards the root, so a
 * descendant's entry hides an ancestor's of the same name. Property access goes through the
 * function objects in the entry found; where one is absent, the result is zero, null or no action.
 * A separate registry maps class names to tables and does not walk parents.
 */
#include "platform/classes/TypInfo.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/classes/TObject.h"
#include "platform/rtl/AsciiText.h"

#include <algorithm>
#include <map>

// Compares addresses, not names, so a class must have a single table object. A class counts as
// inheriting from itself.
bool TClassInfo::InheritsFrom(const TClassInfo& ancestor) const {
    for (const TClassInfo* c = this; c; c = c->Parent) {
        if (c == &ancestor)
            return true;
    }
    return false;
}

bool SameText(std::string_view a, std::string_view b) {
    return SameAsciiText(a, b);
}

bool LessText(std::string_view a, std::string_view b) {
    return LessAsciiText(a, b);
}

namespace {
// The entry of that name in the class's table or an ancestor's, nearest class first.
template <class Entry>
const Entry* FindByName(const TClassInfo& info, std::vector<Entry> TClassInfo::*table,
                        std::string_view name) {
    for (const TClassInfo* c = &info; c; c = c->Parent) {
        for (const Entry& e : c->*table) {
            if (SameText(e.Name, name))
                return &e;
        }
    }
    return nullptr;
}
} // namespace

const TPropInfo* GetPropInfo(const TClassInfo& info, std::string_view name) {
    return FindByName(info, &TClassInfo::Props, name);
}

const TPropInfo* GetPropInfo(const TObject* instance, std::string_view name) {
    return instance ? GetPropInfo(instance->ClassType(), name) : nullptr;
}

const TMethodInfo* FindMethod(const TClassInfo& info, std::string_view name) {
    return FindByName(info, &TClassInfo::Methods, name);
}

const TFieldInfo* FindField(const TClassInfo& info, std::string_view name) {
    return FindByName(info, &TClassInfo::Fields, name);
}

// The pointers refer to entries inside the class tables, so they hold only while those Props
// vectors stay unchanged.
std::vector<const TPropInfo*> GetPropList(const TClassInfo& info,
                                          std::initializer_list<TTypeKind> kinds) {
    std::vector<const TPropInfo*> list;
    // Descendants come first, which lets the check below keep their version of a redeclared
    // property.
    for (const TClassInfo* c = &info; c; c = c->Parent) {
        for (const TPropInfo& p : c->Props) {
            bool wanted = std::find(kinds.begin(), kinds.end(), p.Kind) != kinds.end();
            // A property redeclared by a descendant is listed once, as the descendant has it.
            bool shadowed = std::any_of(list.begin(), list.end(), [&](const TPropInfo* q) {
                return SameText(q->Name, p.Name);
            });
            if (wanted && !shadowed)
                list.push_back(&p);
        }
    }
    std::stable_sort(list.begin(), list.end(), [](const TPropInfo* a, const TPropInfo* b) {
        return LessText(a->Name, b->Name);
    });
    return list;
}

std::int64_t GetOrdProp(const TObject* instance, const TPropInfo& prop) {
    return prop.GetOrd ? prop.GetOrd(instance) : 0;
}

void SetOrdProp(TObject* instance, const TPropInfo& prop, std::int64_t value) {
    if (prop.SetOrd)
        prop.SetOrd(instance, value);
}

TObject* GetObjectProp(const TObject* instance, const TPropInfo& prop) {
    return prop.GetObj ? prop.GetObj(instance) : nullptr;
}

TObject* GetObjectProp(const TObject* instance, std::string_view name) {
    // A null instance gives a null prop here, so the dereference below is not reached.
    const TPropInfo* prop = GetPropInfo(instance, name);
    return prop && prop->Kind == TTypeKind::tkClass ? GetObjectProp(instance, *prop) : nullptr;
}

namespace {
std::map<std::string, const TClassInfo*, TextLess>& Registry() {
    // A function-local static, so it exists before the first registration even when that comes
    // from another static initialiser.
    static std::map<std::string, const TClassInfo*, TextLess> registry;
    return registry;
}
} // namespace

void RegisterClass(const TClassInfo& info) {
    // The map keeps the address, so the table must outlive it. A name already present, in whatever
    // letter case, gets the new table.
    Registry()[info.ClassName] = &info;
}

const TClassInfo* FindClass(std::string_view name) {
    auto& registry = Registry();
    auto it = registry.find(std::string(name));
    return it == registry.end() ? nullptr : it->second;
}

const TClassInfo& TObject::ClassInfo() {
    static const TClassInfo info = ClassBuilder<TObject>("TObject", nullptr).Build();
    return info;
}

const TClassInfo& TPersistent::ClassInfo() {
    static const TClassInfo info =
        ClassBuilder<TPersistent>("TPersistent", &TObject::ClassInfo()).Build();
    return info;
}

bool TPersistent::Assign(const TPersistent&) {
    return false;
}

bool TPersistent::ReadBinaryProperty(std::string_view, const std::vector<std::uint8_t>&) {
    return false;
}
