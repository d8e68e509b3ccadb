#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Run-time type information: a small table of published properties, methods and fields per
// class, chained to the parent class's table. Look-ups by name ignore letter case.

class TObject;
class TComponent;
class TClassInfo;

enum class TTypeKind { tkInteger, tkEnumeration, tkSet, tkFloat, tkString, tkClass, tkMethod };

// A published method of a class, as the form reader binds it to an event by name.
using TPlainMethod = std::function<void(TObject* self)>;
using TNotifyMethod = std::function<void(TObject* self, TObject* sender)>;
using TKeyMethod =
    std::function<void(TObject* self, TObject* sender, std::uint16_t& key, std::uint8_t shift)>;

struct TMethodInfo {
    std::string Name;
    std::variant<TPlainMethod, TNotifyMethod, TKeyMethod> Code;
};

struct TPropInfo {
    std::string Name;
    TTypeKind Kind = TTypeKind::tkInteger;
    // Declared type name: "Integer", "Boolean", "TFont", "TNotifyEvent", "TAlign", ...
    std::string TypeName;
    // Identifiers of an enumeration's values, or of a set's elements, in ordinal order.
    std::vector<std::string> Names;
    bool HasDefault = false;
    std::int64_t Default = 0;

    std::function<std::int64_t(const TObject*)> GetOrd;
    std::function<void(TObject*, std::int64_t)> SetOrd;
    std::function<long double(const TObject*)> GetFloat;
    std::function<void(TObject*, long double)> SetFloat;
    std::function<std::string(const TObject*)> GetStr;
    std::function<void(TObject*, const std::string&)> SetStr;
    std::function<TObject*(const TObject*)> GetObj;
    std::function<void(TObject*, TObject*)> SetObj;
    // Binds the event to `method` of `target`; false when the method's type does not fit.
    std::function<bool(TObject*, TObject* target, const TMethodInfo& method)> SetMethod;
    std::function<bool(const TObject*)> HasMethod;

    bool IsWritable() const { return SetOrd || SetFloat || SetStr || SetObj || SetMethod; }
};

// A published field: the reader stores each created component in the root's field of its name.
struct TFieldInfo {
    std::string Name;
    std::function<void(TObject* self, TComponent* component)> Set;
};

using TComponentFactory = std::function<TComponent*(TComponent* owner)>;

class TClassInfo {
public:
    std::string ClassName;
    const TClassInfo* Parent = nullptr;
    std::vector<TPropInfo> Props;
    std::vector<TMethodInfo> Methods;
    std::vector<TFieldInfo> Fields;
    TComponentFactory Create; // empty for classes the reader cannot create

    bool InheritsFrom(const TClassInfo& ancestor) const;
};

bool SameText(std::string_view a, std::string_view b);
// Case-insensitive ordering, as the platform sorts property lists.
bool LessText(std::string_view a, std::string_view b);
// LessText as a comparator for ordered containers keyed by name.
struct TextLess {
    bool operator()(std::string_view a, std::string_view b) const { return LessText(a, b); }
};

const TPropInfo* GetPropInfo(const TClassInfo& info, std::string_view name);
const TPropInfo* GetPropInfo(const TObject* instance, std::string_view name);
const TMethodInfo* FindMethod(const TClassInfo& info, std::string_view name);
const TFieldInfo* FindField(const TClassInfo& info, std::string_view name);

// Published properties of the given kinds, ancestors included, sorted by name.
std::vector<const TPropInfo*> GetPropList(const TClassInfo& info,
                                          std::initializer_list<TTypeKind> kinds);

std::int64_t GetOrdProp(const TObject* instance, const TPropInfo& prop);
void SetOrdProp(TObject* instance, const TPropInfo& prop, std::int64_t value);
TObject* GetObjectProp(const TObject* instance, const TPropInfo& prop);
// By name: nullptr when there is no such class-typed property or it holds nothing.
TObject* GetObjectProp(const TObject* instance, std::string_view name);

// Classes the form reader can create, by name.
void RegisterClass(const TClassInfo& info);
const TClassInfo* FindClass(std::string_view name);
