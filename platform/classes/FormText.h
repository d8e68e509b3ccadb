#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A stored form description in text form, parsed into a tree:
//   object Name: TClass
//     Property = value
//     object Child: TClass ... end
//   end
// Values: integers, floats, 'strings'#228, identifiers, [sets], {hex data}, (lists) and
// <collections of items>.

// A struct, not a pair: a pair's traits would need FormValue complete inside its own definition.
struct FormProperty;

struct FormValue {
    enum class Kind { Integer, Float, String, Identifier, Set, Binary, List, Collection };
    Kind kind = Kind::Integer;
    std::int64_t integer = 0;
    long double number = 0;
    std::string text;                             // String, Identifier
    std::vector<std::string> names;               // Set
    std::vector<std::uint8_t> binary;             // Binary
    std::vector<FormValue> list;                  // List
    std::vector<std::vector<FormProperty>> items; // Collection
};

// A stored property: its (dotted) name and its value.
struct FormProperty {
    std::string name;
    FormValue value;
};

struct FormObject {
    std::string name;
    std::string className;
    int line = 0;
    std::vector<FormProperty> properties;
    std::vector<FormObject> children;
};

// Raises EParserError, naming the line, on text that is not a form description.
FormObject ParseFormText(std::string_view text);
