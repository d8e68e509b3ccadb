#include "platform/classes/FormText.h"
#include "platform/classes/FormReader.h"
#include "tests/platform/classes/ScopedGlobalLocale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string WithData(const std::string& value) {
    return "object Image1: TImage\n  Data = " + value + "\nend\n";
}

TEST(FormText, BinaryDataIsItsHexadecimalDigitsInPairsAcrossLines) {
    struct Case {
        const char* value;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"{}", {}},
        {"{0aFF10}", {0x0A, 0xFF, 0x10}},
        {"{\n    0A1\n    B2C\n  }", {0x0A, 0x1B, 0x2C}}, // a pair may span a line break
        {"{0A1\nB2C3D}", {0x0A, 0x1B, 0x2C, 0x3D}},
        {"{0\n1\n2\n3}", {0x01, 0x23}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const FormObject object = ParseFormText(WithData(c.value));
        ASSERT_EQ(object.properties.size(), 1u);
        EXPECT_EQ(object.properties[0].value.kind, FormValue::Kind::Binary);
        EXPECT_EQ(object.properties[0].value.binary, c.bytes);
    }
}

TEST(FormText, BadBinaryDataIsAParserError) {
    for (const char* value : {"{0A F}", "{0G}", "{0A", "{0A1", "{ 0A x}", "{0 x}"}) {
        SCOPED_TRACE(value);
        EXPECT_THROW(ParseFormText(WithData(value)), EParserError);
    }
}

FormValue StoredLeft(const std::string& value) {
    const FormObject object = ParseFormText("object Label1: TLabel\n  Left = " + value + "\nend\n");
    return object.properties.at(0).value;
}

// Stored numbers always have a point; the process's locale (German after the Qt display set it
// from the environment) must not change how they read.
TEST(FormText, NumbersReadTheSameInEveryLocale) {
    struct Case {
        const char* text;
        FormValue::Kind kind;
        std::int64_t integer;
        long double number;
    };
    const Case cases[] = {
        {"12", FormValue::Kind::Integer, 12, 0},
        {"-7", FormValue::Kind::Integer, -7, 0},
        {"+7", FormValue::Kind::Integer, 7, 0},
        {"-9223372036854775808", FormValue::Kind::Integer, INT64_MIN, 0},
        {"1000.000000000000000000", FormValue::Kind::Float, 0, 1000.0L},
        {"0.1", FormValue::Kind::Float, 0, 0.1L},
        {"-1.5E+3", FormValue::Kind::Float, 0, -1500.0L},
        {"+2.5e-1", FormValue::Kind::Float, 0, 0.25L},
    };
    for (const char* name : {"C", "de_DE.UTF-8"}) {
        SCOPED_TRACE(name);
        ScopedGlobalLocale locale(name);
        REQUIRE_LOCALE(locale);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            const FormValue value = StoredLeft(c.text);
            EXPECT_EQ(value.kind, c.kind);
            EXPECT_EQ(value.integer, c.integer);
            EXPECT_EQ(value.number, c.number);
        }
        EXPECT_THROW(StoredLeft("1,5"), EParserError);
    }
}

TEST(FormText, BadOrOutOfRangeNumbersAreParserErrorsNamingThem) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"1e", "Line 2: invalid number '1e'"},
        {"1.2.3", "Line 2: invalid number '1.2.3'"},
        {"-", "Line 2: invalid number '-'"},
        {"9223372036854775808", "Line 2: number out of range '9223372036854775808'"},
        {"1e5000", "Line 2: number out of range '1e5000'"},
        {"'a'#65536", "Line 2: character code out of range"},
        {"#99999999999999999999", "Line 2: character code out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            StoredLeft(c.text);
            ADD_FAILURE() << "no error";
        } catch (const EParserError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

// `levels` objects inside one another, each on a line of its own, the root included.
std::string NestedObjects(int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += "object A" + std::to_string(i) + ": TPanel\n";
    for (int i = 0; i < levels; ++i)
        text += "end\n";
    return text;
}

// A root object whose one property holds `levels` lists inside one another.
std::string NestedLists(int levels) {
    return WithData(std::string(levels, '(') + "1" + std::string(levels, ')'));
}

// A root object whose property holds `levels` collections, each the one value of an item.
std::string NestedCollections(int levels) {
    std::string value = "1";
    for (int i = 0; i < levels; ++i)
        value = "<item\n V = " + value + " end>";
    return WithData(value);
}

// Nesting deep enough to exhaust the stack in a recursive reader is refused with the reader's
// own error, naming the line where the limit is passed; the deepest accepted nesting reads.
TEST(FormText, NestingBeyondTheLimitIsAParserErrorNamingItsLine) {
    struct Case {
        std::string text;
        const char* line; // of the level past the limit; empty when the text reads
    };
    const Case cases[] = {
        {NestedObjects(256), ""},
        {NestedObjects(257), "Line 257: "},
        {NestedObjects(13125), "Line 257: "},
        {NestedLists(255), ""},
        {NestedLists(256), "Line 2: "},
        {NestedLists(15000), "Line 2: "},
        {NestedCollections(255), ""},
        {NestedCollections(256), "Line 257: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        if (*c.line == '\0') {
            EXPECT_NO_THROW(ParseFormText(c.text));
            continue;
        }
        try {
            ParseFormText(c.text);
            ADD_FAILURE() << "no error";
        } catch (const EParserError& error) {
            EXPECT_EQ(std::string(error.what()).rfind(c.line, 0), 0u) << error.what();
            EXPECT_NE(std::string(error.what()).find("256 levels"), std::string::npos);
        }
    }
}

} // namespace
