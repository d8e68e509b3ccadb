/*
 * Pins down which texts StrToFloat reads, with their exact long double values, and which it
 * refuses with EConvertError. The tests hand tables of texts to ExpectReadings or ExpectFailures,
 * which trace the text at fault. The comma is the decimal separator until the last test switches
 * to the point.
 */
#include "platform/rtl/StrToFloat.h"

#include "platform/rtl/DecimalSeparator.h"
#include "platform/rtl/Exception.h"
#include "tests/platform/rtl/CommaSeparatorTest.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <limits>
#include <string>
#include <vector>

namespace {

using Limits = std::numeric_limits<long double>;

struct Reading {
    std::string text;
    long double value;
};

void ExpectReadings(const std::vector<Reading>& readings) {
    for (const Reading& reading : readings) {
        SCOPED_TRACE("text '" + reading.text + "'");
        // The comparison is exact, so the reading has to round just as the compiler rounds the
        // literal. Negative zero equals zero, so a row such as "-," does not check the sign.
        EXPECT_EQ(StrToFloat(reading.text), reading.value);
    }
}

void ExpectFailures(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        SCOPED_TRACE("text '" + text + "'");
        EXPECT_THROW(StrToFloat(text), EConvertError);
    }
}

using StrToFloatTest = CommaSeparatorTest;

TEST_F(StrToFloatTest, ReadsNumbersWithTheCommaSeparator) {
    ExpectReadings({
        {"0", 0},
        {"5", 5},
        {"007", 7},
        {"+5", 5},
        {"-5", -5},
        {"  5", 5},
        {"5  ", 5},
        {" -1,5 ", -1.5L},
        {"1,25", 1.25L},
        {"0,1", 0.1L},
        {",5", 0.5L},
        {"5,", 5},
        {",", 0},
        {"-,", 0},
        {",e5", 0},
        {"123,456e2", 12345.6L},
        {"12345678901234567890123", 12345678901234567890123.0L},
        {"0,00000000000000000000000000001", 1e-29L},
    });
}

TEST_F(StrToFloatTest, ReadsExponents) {
    // In "1e-04999" the digits 0, 4, 9, 9 make 499, still below 500, so the last 9 is taken as
    // well; 1e-4999 is then too small for the type and reads as 0.
    ExpectReadings({
        {"1e3", 1000},
        {"1E3", 1000},
        {"1,5e+2", 150},
        {"15e-1", 1.5L},
        {"-2,5E-3", -2.5e-3L},
        {",5e1", 5},
        // A letter without digits is exponent 0.
        {"5e", 5},
        {"5e+", 5},
        {"5E-", 5},
        {"5e ", 5},
        // Digits are taken while the exponent so far is below 500.
        {"1e500", 1e500L},
        {"1e0499", 1e499L},
        {"1e-04999", 0},
    });
}

TEST_F(StrToFloatTest, ReadsTheEdgesOfTheExtendedRange) {
    // Half the smallest denormal is about 1.8e-4951, and 1e-4952 lies below that, so it rounds to
    // 0. A zero mantissa stays 0 even with an exponent that would overflow any other number.
    ExpectReadings({
        {"1,18973149535723176502e4932", Limits::max()},
        {"-1,18973149535723176502e4932", -Limits::max()},
        {"3,6451995318824746025e-4951", Limits::denorm_min()},
        {"1e-4952", 0},
        {"1e-4999", 0},
        {"0e4999", 0},
    });
}

TEST_F(StrToFloatTest, RejectsTextsThatAreNoNumber) {
    // A lone separator is enough of a mantissa, so ",e5" reads as 0 while "e5" fails. The last
    // text is built with its length, since its NUL character would otherwise end it after the 5.
    ExpectFailures({
        "",     " ",   "-",    "+",     "- 5",  "+-5",
        "--5",  "e5",  "E5",   "-e5",   " e ",  "\t5",
        "5\t",  "5 5", "1 ,5", "1, 5",  "1,,5", "1,2.3",
        "1.5",  ".",   "5e5e", "5e 3",  "5 e3", "5e+-3",
        "0x10", "inf", "nan",  "1'000", "5a",   std::string("5\0", 2),
    });
}

TEST_F(StrToFloatTest, RejectsExponentsBeyondTheDigitLimitAndTheRange) {
    // "1e5000" stops taking digits at 500 and the left-over 0 spoils the text, while "1e4999" is
    // read whole and is too large. Both end in the same exception type.
    ExpectFailures({
        "1e5000",
        "1e-5000",
        "1e-05000",
        "1e+4999",
        "1e4999",
        "1,2e4932",
        "-1,2e4932",
    });
}

TEST_F(StrToFloatTest, FailureNamesTheText) {
    try {
        StrToFloat(" 1,2.3 ");
        FAIL() << "no exception";
    } catch (const EConvertError& error) {
        // The message quotes the text with its outer spaces, not a trimmed copy.
        EXPECT_EQ(error.Message(), "' 1,2.3 ' is not a valid floating point value");
    }
}

TEST_F(StrToFloatTest, LeavesNoFloatingPointFlags) {
    // The flags are sticky, so they are cleared first. The texts below cover an inexact value, an
    // underflow, a denormal and an overflow, each of which could leave a flag behind.
    std::feclearexcept(FE_ALL_EXCEPT);
    StrToFloat("0,1");
    StrToFloat("1e-4999");
    StrToFloat("3,6451995318824746025e-4951");
    EXPECT_THROW(StrToFloat("1e+4999"), EConvertError);
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
}

TEST_F(StrToFloatTest, PointSeparatorTakesThePlaceOfTheComma) {
    // From here on the comma is as invalid as the point was before.
    SetDecimalSeparator('.');
    ExpectReadings({{"1.5", 1.5L}, {".", 0}, {".5e1", 5}, {" -0.25 ", -0.25L}});
    ExpectFailures({"1,5", ",", "1.2.3"});
}

} // namespace
