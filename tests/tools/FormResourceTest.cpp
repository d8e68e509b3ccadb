/*
 * Checks the text form returned by AssetFormText: the picture and glyph bytes it carries in
 * hexadecimal, how those digits are laid out in lines, and the ordinary text around them. HexValue
 * turns a property's braced digits back into bytes, which the first two tests compare with the
 * stored form of the source assets and then load through the platform's own readers. The other two
 * tests work on the text itself.
 */
#include "platform/classes/TPicture.h"
#include "tests/platform/classes/TestAssets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace rudder_test {
std::string_view AssetFormText();
}

namespace {

using rudder_test::AssetFormText;

// The bytes of a braced hexadecimal value in the text form, from the property's "{" on.
std::vector<std::uint8_t> HexValue(std::string_view property) {
    const std::string_view text = AssetFormText();
    const std::size_t start = text.find(std::string(property) + " = {");
    const std::size_t end = text.find('}', start);
    EXPECT_NE(start, std::string_view::npos) << property;
    std::string digits;
    // The 4 counts the characters of " = {", so the digits start just past the brace and stop
    // before the "}".
    for (const char c :
         text.substr(start + property.size() + 4, end - start - property.size() - 4)) {
        if (c != ' ' && c != '\n') {
            digits += c;
        }
    }
    std::vector<std::uint8_t> bytes;
    // Two digits make one byte, so "0A54" gives 0x0A and 0x54; a lone digit at the end would be
    // dropped.
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

TEST(FormResource, PictureDataIsTheClassNameThenTheStoredJpeg) {
    EXPECT_EQ(HexValue("Picture.Data"),
              test_assets::StoredPicture("TJPEGImage", test_assets::RudderJpeg()));

    TPicture picture;
    picture.LoadFromData(HexValue("Picture.Data"));
    EXPECT_EQ(picture.Width(), 1235);
    EXPECT_EQ(picture.Height(), 397);
}

TEST(FormResource, GlyphDataIsTheStoredBitmapAlone) {
    EXPECT_EQ(HexValue("Glyph.Data"), test_assets::StoredGraphic(test_assets::TickBmp()));
    EXPECT_EQ(ReadGlyphData(HexValue("Glyph.Data")).Width(), 36);
}

TEST(FormResource, WritesHexLinesOf64UppercaseDigitsBelowTheProperty) {
    const std::string_view text = AssetFormText();
    EXPECT_THAT(std::string(text),
                testing::StartsWith("object AssetForm: TForm\n"
                                    "  Caption = 'Assets'\n"
                                    "  object Image1: TImage\n"
                                    "    Left = 0\n"
                                    "    Picture.Data = {\n"
                                    "      0A544A504547496D616765")); // 10, "TJPEGImage"
    // 17 is the length of the searched text, line break included, so the scan begins at the first
    // line's indentation.
    const std::size_t start = text.find("Picture.Data = {\n") + 17;
    const std::size_t end = text.find('}', start);
    std::size_t lines = 0;
    for (std::size_t at = start; at < end; ++lines) {
        const std::size_t lineEnd = std::min(text.find('\n', at), end);
        const std::string_view line = text.substr(at, lineEnd - at);
        ASSERT_THAT(std::string(line), testing::MatchesRegex("      [0-9A-F]+"))
            << "line " << lines;
        // The closing brace follows the last digits directly, so the last line may be shorter;
        // each line before it must hold six spaces and 64 digits, that is 32 bytes.
        if (lineEnd != end) {
            ASSERT_EQ(line.size(), 6u + 64u) << "line " << lines;
        }
        at = lineEnd + 1;
    }
    EXPECT_GT(lines, 100u);
}

TEST(FormResource, KeepsTheTextAroundTheMarkers) {
    const std::string_view text = AssetFormText();
    const std::size_t glyph = text.find("    Glyph.Data = {\n      ");
    ASSERT_NE(glyph, std::string_view::npos);
    EXPECT_NE(text.find("}\n    Stretch = True\n  end\n  object Button1: TBitBtn\n"),
              std::string_view::npos);
    EXPECT_THAT(std::string(text.substr(glyph)),
                testing::EndsWith("}\n    NumGlyphs = 2\n  end\nend\n"));
    EXPECT_EQ(text.find("@asset"), std::string_view::npos);
}

} // namespace
