/*
 * Builds live components from a parsed form description. ReadComponentText registers the standard
 * classes, parses the text and gives the result to a Reader, which walks the tree depth first and
 * sets an object's properties before it creates the children. References from one component to
 * another are put aside until the whole tree exists, then resolved by name, and only after that is
 * each component told that it is loaded. An error ends the walk at once, and what was already set
 * or created on the root stays.
 */
#include "platform/classes/FormReader.h"

#include "platform/classes/FormResources.h"
#include "platform/classes/FormText.h"
#include "platform/classes/StandardClasses.h"
#include "platform/classes/TColor.h"
#include "platform/classes/TComponent.h"
#include "platform/classes/TWinControl.h"

#include <map>

namespace {

// Names that an integer property accepts in place of a number. The table is built on the first
// call and shared from then on.
const std::map<std::string, std::int64_t, TextLess>& IntegerConstants() {
    static const std::map<std::string, std::int64_t, TextLess> constants = {
        {"clBlack", clBlack},     {"clMaroon", clMaroon},   {"clGreen", clGreen},
        {"clOlive", clOlive},     {"clNavy", clNavy},       {"clPurple", clPurple},
        {"clTeal", clTeal},       {"clGray", clGray},       {"clSilver", clSilver},
        {"clRed", clRed},         {"clLime", clLime},       {"clYellow", clYellow},
        {"clBlue", clBlue},       {"clFuchsia", clFuchsia}, {"clAqua", clAqua},
        {"clWhite", clWhite},     {"clWindow", clWindow},   {"clWindowText", clWindowText},
        {"clBtnFace", clBtnFace}, {"clBtnText", clBtnText}, {"ANSI_CHARSET", 0},
        {"DEFAULT_CHARSET", 1},   {"SYMBOL_CHARSET", 2},    {"OEM_CHARSET", 255},
    };
    return constants;
}

// Meant for a single Read: the lists of loaded components and open references are not emptied
// afterwards.
class Reader {
public:
    explicit Reader(TComponent* root) : root_(root) {}

    void Read(const FormObject& description) {
        // Checked before anything is changed, so a description of another class leaves the root as
        // it was.
        if (!SameText(description.className, root_->ClassName()))
            throw EReadError("Stored class " + description.className + " does not match " +
                             root_->ClassName());
        root_->SetName(description.name);
        ReadObject(root_, description);
        // A property may name a component stored further down, which does not exist when the
        // property is read. The root is not among its own components, so its name is accepted
        // separately; a component of the same name goes first.
        for (auto& [target, prop, name] : fixups_) {
            TComponent* c = root_->FindComponent(name);
            if (!c && !SameText(name, root_->Name()))
                throw EReadError("Component " + name + " not found");
            prop->SetObj(target, c ? c : root_);
        }
        // Comes after the references are set, so Loaded can rely on them. The order is that of
        // reading: a parent before its children, the root first.
        for (TComponent* c : loaded_)
            c->Loaded();
    }

private:
    struct Fixup {
        TObject* target;
        // Points into the class's property table, which has to stay in place until Read has
        // finished.
        const TPropInfo* prop;
        std::string name;
    };

    void ReadObject(TComponent* component, const FormObject& description) {
        component->BeginLoading();
        loaded_.push_back(component);
        // Properties go first, so that the children are added to a parent that already has its
        // stored values.
        for (const auto& [path, value] : description.properties)
            SetProperty(component, path, value);
        for (const FormObject& child : description.children)
            ReadChild(component, child);
    }

    void ReadChild(TComponent* parent, const FormObject& description) {
        const TClassInfo* info = FindClass(description.className);
        // A class that is registered but cannot be created is reported in the same way as an
        // unknown one.
        if (!info || !info->Create)
            throw EClassNotFound("Class " + description.className + " not found");
        // The root owns components of every depth, which is why a reference can be looked up by
        // name on the root alone; the parent set below is a separate relation.
        TComponent* component = info->Create(root_);
        // Comes before the name and parent are set, so both reach a component that has already
        // begun loading.
        component->BeginLoading();
        component->SetName(description.name);
        // The root's published field of the same name is filled where there is one; a component
        // without such a field is created all the same.
        if (const TFieldInfo* field = FindField(root_->ClassType(), description.name))
            field->Set(root_, component);
        auto* control = dynamic_cast<TControl*>(component);
        // Both sides have to be controls of the right kind; otherwise the component is owned by
        // the root but gets no parent.
        if (auto* parentControl = dynamic_cast<TWinControl*>(parent); control && parentControl)
            control->SetParent(parentControl);
        ReadObject(component, description);
    }

    // Walks a dotted path: for "Font.Color" the loop fetches the Font object and leaves "Color",
    // which is then looked up on that object.
    void SetProperty(TObject* object, const std::string& path, const FormValue& value) {
        std::string_view rest = path;
        for (std::size_t dot; (dot = rest.find('.')) != std::string_view::npos;) {
            std::string_view part = rest.substr(0, dot);
            const TPropInfo* prop = GetPropInfo(object, part);
            TObject* sub =
                prop && prop->Kind == TTypeKind::tkClass ? GetObjectProp(object, *prop) : nullptr;
            // Covers an unknown part, a part that is not an object and an object property that is
            // null at the moment.
            if (!sub)
                throw EReadError("Property " + path + " does not exist");
            object = sub;
            rest = rest.substr(dot + 1);
        }
        const TPropInfo* prop = GetPropInfo(object, rest);
        // Binary data may belong to a property that the table does not list or lists as read-only:
        // for "Picture.Data" the picture object itself is offered "Data". A refusal ends in the
        // same error as an unknown property.
        if (!prop || !prop->IsWritable()) {
            auto* persistent = dynamic_cast<TPersistent*>(object);
            if (value.kind == FormValue::Kind::Binary && persistent &&
                persistent->ReadBinaryProperty(rest, value.binary))
                return;
            throw EReadError("Property " + path + " does not exist");
        }
        Assign(object, *prop, path, value);
    }

    [[noreturn]] static void Invalid(const std::string& path) {
        throw EReadError("Invalid property value for " + path);
    }

    void Assign(TObject* object, const TPropInfo& prop, const std::string& path,
                const FormValue& value) {
        using Kind = FormValue::Kind;
        switch (prop.Kind) {
        case TTypeKind::tkInteger:
            if (value.kind == Kind::Integer) {
                prop.SetOrd(object, value.integer);
            } else if (auto it = IntegerConstants().find(value.text);
                       value.kind == Kind::Identifier && it != IntegerConstants().end()) {
                prop.SetOrd(object, it->second);
            } else {
                Invalid(path);
            }
            return;
        case TTypeKind::tkEnumeration:
            if (value.kind != Kind::Identifier)
                Invalid(path);
            // Boolean properties come this way too: the identifier True is found at index 1.
            prop.SetOrd(object, OrdinalOf(prop, value.text, path));
            return;
        case TTypeKind::tkSet: {
            if (value.kind != Kind::Set)
                Invalid(path);
            // For the names A, B, C the set [A, C] gives 1 | 4 = 5. An empty set gives 0, and a
            // repeated name changes nothing.
            std::int64_t bits = 0;
            for (const std::string& name : value.names)
                bits |= std::int64_t{1} << OrdinalOf(prop, name, path);
            prop.SetOrd(object, bits);
            return;
        }
        case TTypeKind::tkFloat:
            // A number stored without a point or exponent is parsed as an integer, so a float
            // property has to take both kinds.
            if (value.kind == Kind::Float)
                prop.SetFloat(object, value.number);
            else if (value.kind == Kind::Integer)
                prop.SetFloat(object, static_cast<long double>(value.integer));
            else
                Invalid(path);
            return;
        case TTypeKind::tkString:
            if (value.kind != Kind::String)
                Invalid(path);
            prop.SetStr(object, value.text);
            return;
        case TTypeKind::tkClass:
            if (value.kind != Kind::Identifier || !prop.SetObj)
                Invalid(path);
            // Only noted here; Read sets it once all components exist.
            fixups_.push_back({object, &prop, value.text});
            return;
        case TTypeKind::tkMethod: {
            if (value.kind != Kind::Identifier)
                Invalid(path);
            // The method is looked up in the root's class and bound to the root, even when the
            // event belongs to a component deep inside the form.
            const TMethodInfo* method = FindMethod(root_->ClassType(), value.text);
            if (!method)
                throw EReadError("Method " + value.text + " not found");
            if (!prop.SetMethod(object, root_, *method))
                throw EReadError("Method " + value.text + " does not fit " + path);
            return;
        }
        }
    }

    // The index of the name in the property's list is the value; an unknown name raises an error
    // with the full path.
    static std::int64_t OrdinalOf(const TPropInfo& prop, const std::string& name,
                                  const std::string& path) {
        for (std::size_t i = 0; i < prop.Names.size(); ++i) {
            if (SameText(prop.Names[i], name))
                return static_cast<std::int64_t>(i);
        }
        Invalid(path);
    }

    TComponent* root_;
    std::vector<TComponent*> loaded_;
    std::vector<Fixup> fixups_;
};

} // namespace

void ReadComponentText(TComponent* root, std::string_view text) {
    // Has to come before reading, as ReadChild finds classes by name among those registered.
    RegisterStandardClasses();
    Reader(root).Read(ParseFormText(text));
}

void ReadComponentResource(TComponent* root) {
    ReadComponentText(root, FindFormResource(root->ClassName()));
}
