/*
 * Checks the text FormatFixed makes of a long double for a given minimum width and number of
 * decimals. The expected texts show two roundings in a row: first to 18 significant digits with
 * ties to even, then at the requested decimal with halves away from zero. The size after the first
 * rounding picks fixed or scientific notation. The decimal separator is shared state that the
 * fixture sets to a comma before each test.
 */
#include "platform/rtl/FormatFloat.h"

#include "platform/rtl/DecimalSeparator.h"
#include "tests/platform/rtl/CommaSeparatorTest.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using Limits = std::numeric_limits<long double>;

struct Formatting {
    long double value;
    int width;
    int decimals;
    std::string text;
};

void ExpectFormattings(const std::vector<Formatting>& formattings) {
    for (const Formatting& f : formattings) {
        SCOPED_TRACE(testing::Message()
                     << "value " << f.value << ", %" << f.width << "." << f.decimals << "f");
        // The comparison includes the leading blanks, so padding is checked along with the digits.
        EXPECT_EQ(FormatFixed(f.value, f.width, f.decimals), f.text);
    }
}

using FormatFixedTest = CommaSeparatorTest;

TEST_F(FormatFixedTest, HalvesAtTheCutMoveAwayFromZero) {
    // With ties to even, 0.25 would give 0,2 and not 0,3. In 99.95 the carry runs through all
    // digits, and the text outgrows the width of 4 without being cut.
    ExpectFormattings({
        {0.25L, 4, 1, " 0,3"},
        {1.25L, 4, 1, " 1,3"},
        {-0.05L, 4, 1, "-0,1"},
        {0.05L, 4, 1, " 0,1"},
        {-1.25L, 4, 1, "-1,3"},
        {1.24L, 4, 1, " 1,2"},
        // Rounded to 18 digits first, these are exact halves although the binary value is
        // slightly below.
        {0.15L, 4, 1, " 0,2"},
        {0.35L, 4, 1, " 0,4"},
        {99.95L, 4, 1, "100,0"},
        {9.96L, 4, 1, "10,0"},
    });
}

// In 12345678901234567.25 the 18th digit is the 2 after the separator and the rest is exactly
// half, so the even 2 stays; with .75 the odd 7 becomes 8.
TEST_F(FormatFixedTest, EighteenDigitRoundingTiesToEven) {
    // The 19th significant digit is an exact 5.
    ExpectFormattings({
        {12345678901234567.25L, 4, 1, "12345678901234567,2"},
        {12345678901234567.75L, 4, 1, "12345678901234567,8"},
        {1000000000000000005.0L, 4, 1, "1E18"},
        {1000000000000000015.0L, 4, 1, "1,00000000000000002E18"},
    });
}

// The sign depends on the rounded digits: -0.0499 becomes 0,0 without a minus, while -0.05 above
// keeps it as -0,1.
TEST_F(FormatFixedTest, ZeroNeverCarriesAMinus) {
    ExpectFormattings({
        {0.0L, 4, 1, " 0,0"},
        {-0.0L, 4, 1, " 0,0"},
        {-0.01L, 4, 1, " 0,0"},
        {-0.0499L, 4, 1, " 0,0"},
        {0.0499L, 4, 1, " 0,0"},
        {1e-30L, 4, 1, " 0,0"},
        {-Limits::denorm_min(), 4, 1, " 0,0"},
    });
}

TEST_F(FormatFixedTest, FixedNotationBelowTenToTheEighteenth) {
    ExpectFormattings({
        {1.1459L, 4, 1, " 1,1"},
        {15.07L, 4, 1, "15,1"},
        {-15.07L, 4, 1, "-15,1"},
        {123.4L, 4, 1, "123,4"},
        {90.0L, 4, 1, "90,0"},
        {1e17L, 4, 1, "100000000000000000,0"},
        {999999999999999999.0L, 4, 1, "999999999999999999,0"},
        {-999999999999999999.0L, 4, 1, "-999999999999999999,0"},
    });
}

// Here the requested decimals have no effect: trailing zeros are dropped, and up to 18 significant
// digits are shown. The width still pads on the left.
TEST_F(FormatFixedTest, ScientificNotationFromTenToTheEighteenth) {
    ExpectFormattings({
        {1e18L, 4, 1, "1E18"},
        // Reaches 10^18 only through the 18-digit rounding.
        {999999999999999999.9L, 4, 1, "1E18"},
        {1e20L, 4, 1, "1E20"},
        {1.5e20L, 4, 1, "1,5E20"},
        {-1.5e20L, 4, 1, "-1,5E20"},
        {1.23456789012345678e25L, 4, 1, "1,23456789012345678E25"},
        {Limits::max(), 4, 1, "1,18973149535723177E4932"},
        {1e20L, 6, 1, "  1E20"},
    });
}

// A width of zero or less pads nothing, and with no decimals the separator goes too.
TEST_F(FormatFixedTest, WidthAndDecimals) {
    ExpectFormattings({
        {15.07L, 8, 1, "    15,1"},
        {15.07L, 0, 1, "15,1"},
        {0.0L, 0, 1, "0,0"},
        {-0.01L, -3, 1, "0,0"},
        {3.14159L, 0, 3, "3,142"},
        {2.5L, 4, 0, "   3"},
        {-2.5L, 0, 0, "-3"},
        {0.4L, 0, 0, "0"},
        {0.5L, 0, 0, "1"},
        {0.0001235L, 0, 6, "0,000124"},
        {0.00005L, 0, 4, "0,0001"},
        {0.000049L, 0, 4, "0,0000"},
        {0.000005L, 0, 4, "0,0000"},
        // Out-of-range place counts are clamped to 0..18.
        {1.0L, 0, -1, "1"},
        {1.0L, 0, 25, "1,000000000000000000"},
    });
}

TEST_F(FormatFixedTest, NotANumberAndInfinities) {
    ExpectFormattings({
        {Limits::quiet_NaN(), 4, 1, " NAN"},
        {Limits::infinity(), 4, 1, " INF"},
        {-Limits::infinity(), 4, 1, "-INF"},
    });
}

TEST_F(FormatFixedTest, PointSeparator) {
    // Replaces the comma from SetUp; the fixture's TearDown restores the saved separator, so
    // nothing needs undoing here.
    SetDecimalSeparator('.');
    ExpectFormattings({
        {1.1459L, 4, 1, " 1.1"},
        {-15.07L, 4, 1, "-15.1"},
        {1.5e20L, 4, 1, "1.5E20"},
    });
}

} // namespace
