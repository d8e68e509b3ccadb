/*
 * Collects the properties, methods, component fields and factory of a class T in one TClassInfo,
 * which Build hands over. Each registering call wraps a member pointer of T in a function that
 * takes a plain TObject and casts it to T, so a reader can get and set values by name without
 * knowing the class. The cast is unchecked: a table may only be used with objects of T or its
 * descendants. Ordinal properties, whether behind accessors or a field, travel as 64-bit integers.
 * The calls return the builder and can be chained, with Build as the last one.
 */
#pragma once

#include "platform/classes/TypInfo.h"

#include <optional>
#include <type_traits>

// Builds a class's property table from member pointers, so each class states its published
// interface in one readable list.
template <class T> class ClassBuilder {
public:
    ClassBuilder(std::string className, const TClassInfo* parent) {
        // The parent is kept as the pointer given, so its table has to outlive this one.
        info_.ClassName = std::move(className);
        info_.Parent = parent;
    }

    // Ordinal properties through a getter/setter pair. Setter may be null (read-only).
    template <class V>
    ClassBuilder& Integer(std::string name, V (T::*get)() const,
                          std::type_identity_t<void (T::*)(V)> set,
                          std::optional<std::int64_t> def = std::nullopt) {
        // V is deduced from the getter alone, since type_identity_t keeps the setter out of
        // deduction. That is what lets a read-only property pass nullptr as its setter.
        return Ordinal(std::move(name), TTypeKind::tkInteger, "Integer", {}, get, set, def);
    }
    ClassBuilder& Boolean(std::string name, bool (T::*get)() const, void (T::*set)(bool),
                          std::optional<bool> def = std::nullopt) {
        // The position of a name is its value: False is 0, True is 1. The condition asks whether a
        // default was given, not what it is, so a default of false is stored as 0 and not as "no
        // default".
        return Ordinal(std::move(name), TTypeKind::tkEnumeration, "Boolean", {"False", "True"}, get,
                       set, def ? std::optional<std::int64_t>(*def) : std::nullopt);
    }
    template <class E>
    ClassBuilder& Enum(std::string name, std::string typeName, std::vector<std::string> names,
                       E (T::*get)() const, std::type_identity_t<void (T::*)(E)> set,
                       std::optional<std::type_identity_t<E>> def = std::nullopt) {
        // The names have to follow the enumerators from 0 without gaps, because the form reader
        // takes a name's index as the value: the third name stands for the enumerator equal to 2.
        return Ordinal(
            std::move(name), TTypeKind::tkEnumeration, std::move(typeName), std::move(names), get,
            set, def ? std::optional<std::int64_t>(static_cast<std::int64_t>(*def)) : std::nullopt);
    }
    template <class S>
    ClassBuilder& Set(std::string name, std::string typeName, std::vector<std::string> names,
                      S (T::*get)() const, std::type_identity_t<void (T::*)(S)> set) {
        // Here a name's index is a bit position: the first name is bit 0, the third is bit 2 with
        // the value 4. S has to convert to and from a 64-bit integer by static_cast. No default is
        // recorded for a set.
        return Ordinal(std::move(name), TTypeKind::tkSet, std::move(typeName), std::move(names),
                       get, set, std::nullopt);
    }

    // Ordinal properties backed by a plain public field.
    template <class V>
    ClassBuilder& Integer(std::string name, V T::*field,
                          std::optional<std::int64_t> def = std::nullopt) {
        // A property on a field can always be written, as there is no setter to leave out.
        return Field(std::move(name), TTypeKind::tkInteger, "Integer", {}, field, def);
    }
    ClassBuilder& Boolean(std::string name, bool T::*field,
                          std::optional<bool> def = std::nullopt) {
        return Field(std::move(name), TTypeKind::tkEnumeration, "Boolean", {"False", "True"}, field,
                     def ? std::optional<std::int64_t>(*def) : std::nullopt);
    }

    template <class V>
    ClassBuilder& Float(std::string name, std::string typeName, V (T::*get)() const,
                        std::type_identity_t<void (T::*)(V)> set) {
        TPropInfo p = Base(std::move(name), TTypeKind::tkFloat, std::move(typeName));
        // Floating values of any width pass through long double; writing casts them back to V,
        // which rounds to V's precision.
        p.GetFloat = [get](const TObject* o) {
            return static_cast<long double>((static_cast<const T*>(o)->*get)());
        };
        // With a null setter SetFloat stays empty; a wrapper around the null member pointer would
        // be undefined behaviour when called.
        if (set)
            p.SetFloat = [set](TObject* o, long double v) {
                (static_cast<T*>(o)->*set)(static_cast<V>(v));
            };
        return Add(std::move(p));
    }

    ClassBuilder& String(std::string name, std::string (T::*get)() const,
                         void (T::*set)(const std::string&)) {
        TPropInfo p = Base(std::move(name), TTypeKind::tkString, "string");
        p.GetStr = [get](const TObject* o) { return (static_cast<const T*>(o)->*get)(); };
        if (set)
            p.SetStr = [set](TObject* o, const std::string& v) { (static_cast<T*>(o)->*set)(v); };
        return Add(std::move(p));
    }
    ClassBuilder& String(std::string name, std::string T::*field) {
        TPropInfo p = Base(std::move(name), TTypeKind::tkString, "string");
        p.GetStr = [field](const TObject* o) { return static_cast<const T*>(o)->*field; };
        p.SetStr = [field](TObject* o, const std::string& v) { static_cast<T*>(o)->*field = v; };
        return Add(std::move(p));
    }

    // A class-typed property. Writing a persistent sub-object (a font) assigns to it.
    template <class C>
    ClassBuilder& Object(std::string name, std::string typeName, C* (T::*get)() const,
                         std::type_identity_t<void (T::*)(C*)> set = nullptr) {
        TPropInfo p = Base(std::move(name), TTypeKind::tkClass, std::move(typeName));
        // C has to be a complete type derived from TObject where this is used, or the pointer does
        // not convert.
        p.GetObj = [get](const TObject* o) -> TObject* {
            return (static_cast<const T*>(o)->*get)();
        };
        // The dynamic_cast hands the setter null both for a null value and for an object that is
        // not a C, so a setter never sees a pointer of the wrong type.
        if (set)
            p.SetObj = [set](TObject* o, TObject* v) {
                (static_cast<T*>(o)->*set)(dynamic_cast<C*>(v));
            };
        return Add(std::move(p));
    }

    // An event backed by a public std::function field; the method's type must fit the event's.
    template <class Handler>
    ClassBuilder& Event(std::string name, std::string typeName, Handler T::*field) {
        TPropInfo p = Base(std::move(name), TTypeKind::tkMethod, std::move(typeName));
        // The answer of Bind is passed on: false means that the method's parameters do not fit
        // this event, and the event then keeps the handler it had.
        p.SetMethod = [field](TObject* o, TObject* target, const TMethodInfo& m) {
            return Bind(static_cast<T*>(o)->*field, target, m);
        };
        p.HasMethod = [field](const TObject* o) {
            return static_cast<bool>(static_cast<const T*>(o)->*field);
        };
        return Add(std::move(p));
    }

    // Published methods, bound by name to events.
    ClassBuilder& Method(std::string name, void (T::*m)()) {
        // The type of the member pointer picks the overload, and with it the wrapper type kept in
        // Code, which Bind later asks for. Bind looks for notify and key methods only, so a method
        // without parameters is listed here but does not attach to an event.
        info_.Methods.push_back(
            {std::move(name), TPlainMethod([m](TObject* self) { (static_cast<T*>(self)->*m)(); })});
        return *this;
    }
    ClassBuilder& Method(std::string name, void (T::*m)(TObject*)) {
        info_.Methods.push_back({std::move(name), TNotifyMethod([m](TObject* self, TObject* s) {
                                     (static_cast<T*>(self)->*m)(s);
                                 })});
        return *this;
    }
    ClassBuilder& Method(std::string name, void (T::*m)(TObject*, std::uint16_t&, std::uint8_t)) {
        // The key goes through by reference, so a handler can change it for the caller.
        info_.Methods.push_back(
            {std::move(name),
             TKeyMethod([m](TObject* self, TObject* s, std::uint16_t& key, std::uint8_t shift) {
                 (static_cast<T*>(self)->*m)(s, key, shift);
             })});
        return *this;
    }

    // A published field that the reader fills with the component of the same name.
    template <class C> ClassBuilder& Component(std::string name, C* T::*field) {
        // A component of another class sets the field to null instead of leaving a mistyped
        // pointer in it.
        info_.Fields.push_back({std::move(name), [field](TObject* self, TComponent* c) {
                                    static_cast<T*>(self)->*field = dynamic_cast<C*>(c);
                                }});
        return *this;
    }

    // The reader may create instances with an owner.
    ClassBuilder& Creatable() {
        // T needs a constructor that takes the owner. This body is compiled only for classes that
        // call Creatable, so an abstract class can still have a table; the form reader refuses to
        // create a class without this function.
        info_.Create = [](TComponent* owner) -> TComponent* { return new T(owner); };
        return *this;
    }

    // Moves the table out, so the builder is spent afterwards.
    TClassInfo Build() { return std::move(info_); }

private:
    static TPropInfo Base(std::string name, TTypeKind kind, std::string typeName) {
        TPropInfo p;
        p.Name = std::move(name);
        p.Kind = kind;
        p.TypeName = std::move(typeName);
        return p;
    }

    template <class V>
    ClassBuilder& Ordinal(std::string name, TTypeKind kind, std::string typeName,
                          std::vector<std::string> names, V (T::*get)() const,
                          std::type_identity_t<void (T::*)(V)> set,
                          std::optional<std::int64_t> def) {
        TPropInfo p = Base(std::move(name), kind, std::move(typeName));
        p.Names = std::move(names);
        // Default is 0 both for "no default" and for a default of 0; HasDefault tells the two
        // apart.
        p.HasDefault = def.has_value();
        p.Default = def.value_or(0);
        p.GetOrd = [get](const TObject* o) {
            return static_cast<std::int64_t>((static_cast<const T*>(o)->*get)());
        };
        // The cast turns the 64-bit number back into the enum, bool or integer the setter takes. A
        // null setter leaves SetOrd empty, which marks the property as read-only.
        if (set)
            p.SetOrd = [set](TObject* o, std::int64_t v) {
                (static_cast<T*>(o)->*set)(static_cast<V>(v));
            };
        return Add(std::move(p));
    }

    template <class V>
    ClassBuilder& Field(std::string name, TTypeKind kind, std::string typeName,
                        std::vector<std::string> names, V T::*field,
                        std::optional<std::int64_t> def) {
        TPropInfo p = Base(std::move(name), kind, std::move(typeName));
        p.Names = std::move(names);
        p.HasDefault = def.has_value();
        p.Default = def.value_or(0);
        p.GetOrd = [field](const TObject* o) {
            return static_cast<std::int64_t>(static_cast<const T*>(o)->*field);
        };
        // Writes straight into the field, so no code of the class runs when the value changes.
        p.SetOrd = [field](TObject* o, std::int64_t v) {
            static_cast<T*>(o)->*field = static_cast<V>(v);
        };
        return Add(std::move(p));
    }

    template <class Handler>
    static bool Bind(Handler& event, TObject* target, const TMethodInfo& m) {
        // Decided at compile time: an event that can be called with the sender alone is a notify
        // event, anything else is taken for a key event. The branch not chosen is discarded, since
        // its assignment would not compile for the other type.
        if constexpr (std::is_invocable_v<Handler, TObject*>) {
            if (auto* code = std::get_if<TNotifyMethod>(&m.Code)) {
                // The method is copied into the handler, but the target is held as a bare pointer
                // and has to live as long as the event can fire. The target is the object that has
                // the method; the sender is the one that raises the event.
                event = [target, code = *code](TObject* sender) { code(target, sender); };
                return true;
            }
        } else {
            if (auto* code = std::get_if<TKeyMethod>(&m.Code)) {
                event = [target, code = *code](TObject* sender, std::uint16_t& key,
                                               std::uint8_t shift) {
                    code(target, sender, key, shift);
                };
                return true;
            }
        }
        // The method has another shape than the event, which is left untouched.
        return false;
    }

    ClassBuilder& Add(TPropInfo p) {
        info_.Props.push_back(std::move(p));
        return *this;
    }

    TClassInfo info_;
};
