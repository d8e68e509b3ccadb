#include "platform/rtl/AsciiText.h"

#include <gmock/gmock.h>

#include <clocale>
#include <string>

namespace {

// A single-byte locale takes bytes above 0x7F for letters; where the machine has one, the
// helpers are tried in it, otherwise in the locale the tests run in.
class AsciiTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = std::setlocale(LC_CTYPE, nullptr);
        for (const char* name : {"de_DE.ISO-8859-1", "de_DE.iso88591", "de_DE"})
            if (std::setlocale(LC_CTYPE, name))
                break;
    }
    void TearDown() override { std::setlocale(LC_CTYPE, previous_.c_str()); }

private:
    std::string previous_;
};

TEST_F(AsciiTextTest, OnlyAsciiLettersDigitsAndBlanksAreClassed) {
    struct Case {
        char c;
        bool letter, digit, space;
    };
    const Case cases[] = {
        {'a', true, false, false},     {'Z', true, false, false},
        {'0', false, true, false},     {'9', false, true, false},
        {' ', false, false, true},     {'\t', false, false, true},
        {'\r', false, false, true},    {'_', false, false, false},
        {'\xE4', false, false, false}, // a-umlaut in Latin-1, a lead byte in UTF-8
        {'\xC4', false, false, false}, {'\xA0', false, false, false}, // no-break space in Latin-1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(c.c)));
        EXPECT_EQ(IsAsciiLetter(c.c), c.letter);
        EXPECT_EQ(IsAsciiDigit(c.c), c.digit);
        EXPECT_EQ(IsAsciiSpace(c.c), c.space);
        EXPECT_EQ(IsAsciiLetterOrDigit(c.c), c.letter || c.digit);
    }
}

TEST_F(AsciiTextTest, CaseFoldsAsciiLettersAndLeavesOtherBytes) {
    EXPECT_TRUE(SameAsciiText("MS Sans Serif", "ms sans SERIF"));
    EXPECT_FALSE(SameAsciiText("\xC4", "\xE4")); // never folds single bytes of other letters
    EXPECT_FALSE(SameAsciiText("Label", "Labels"));
    EXPECT_EQ(AsciiLower('\xC4'), '\xC4');
    EXPECT_TRUE(LessAsciiText("abc", "ABD"));
    EXPECT_FALSE(LessAsciiText("ABD", "abc"));
    EXPECT_TRUE(LessAsciiText("Z", "\xE4")); // bytes above 0x7F sort after ASCII
}

} // namespace
