#include "platform/classes/FormText.h"
#include "platform/classes/FormReader.h"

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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const FormObject object = ParseFormText(WithData(c.value));
        ASSERT_EQ(object.properties.size(), 1u);
        EXPECT_EQ(object.properties[0].second.kind, FormValue::Kind::Binary);
        EXPECT_EQ(object.properties[0].second.binary, c.bytes);
    }
}

TEST(FormText, BadBinaryDataIsAParserError) {
    for (const char* value : {"{0A F}", "{0G}", "{0A", "{ 0A x}"}) {
        SCOPED_TRACE(value);
        EXPECT_THROW(ParseFormText(WithData(value)), EParserError);
    }
}

} // namespace
