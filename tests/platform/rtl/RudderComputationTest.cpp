/*
 * Converts between a rudder's deflection and its angle through the sine of the angle, which is
 * deflection over length, and compares the formatted texts. A row's texts pass through StrToFloat,
 * the long double arithmetic and FormatFixed; a row without a result expects an exception from
 * somewhere on that path.
 */
#include "platform/rtl/Exception.h"
#include "platform/rtl/FloatMath.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrToFloat.h"
#include "tests/platform/rtl/CommaSeparatorTest.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// The two conversions of the rudder calculator, composed from the run-time library the way its
// handlers compose them.
enum class Conversion { AngleFromDeflection, DeflectionFromAngle };

std::string Convert(Conversion conversion, const std::string& value, const std::string& length) {
    if (conversion == Conversion::AngleFromDeflection) {
        const long double deflection = StrToFloat(value);
        const long double x = Divide(deflection, StrToFloat(length));
        // 13 over 50 is 0.26, whose arcsine is 0.263 rad or 15.07 degrees, shown as "15,1". The
        // width of 4 is a minimum: "1,1" gets a leading space, while "-15,1" keeps its five
        // characters.
        return FormatFixed(Multiply(ArcSin(x), kDegPerRad), 4, 1);
    }
    const long double sine = Sin(Multiply(StrToFloat(value), kRadPerDeg));
    return FormatFixed(Multiply(StrToFloat(length), sine), 4, 1);
}

struct WorkedValue {
    Conversion conversion;
    std::string value; // deflection or angle
    std::string length;
    std::optional<std::string> result; // none: the computation raises
};

using RudderComputationTest = CommaSeparatorTest;

TEST_F(RudderComputationTest, WorkedValues) {
    constexpr Conversion kAngle = Conversion::AngleFromDeflection;
    constexpr Conversion kDeflection = Conversion::DeflectionFromAngle;
    // The value 50,00000000000000001 needs the extended precision: a double would round it to 50
    // and give 90,0, but here the quotient stays just above 1, where no arcsine exists. The angle
    // 90 with length 1,25 pins the rounding of a half, which goes up to 1,3.
    const std::vector<WorkedValue> table = {
        {kAngle, "13", "50", "15,1"},
        {kAngle, "1", "50", " 1,1"},
        {kAngle, "-13", "50", "-15,1"},
        {kAngle, "50", "50", "90,0"},
        {kAngle, "-50", "50", "-90,0"},
        {kAngle, "12,5", "50", "14,5"},
        {kAngle, "-0,01", "50", " 0,0"},
        {kAngle, "13", "-50", "-15,1"},
        {kAngle, "50,1", "50", std::nullopt},
        {kAngle, "50,00000000000000001", "50", std::nullopt},
        {kAngle, "13", "0", std::nullopt},
        {kAngle, "0", "0", std::nullopt},
        {kAngle, "", "50", std::nullopt},
        {kAngle, "1,2.3", "50", std::nullopt},
        {kDeflection, "15", "50", "12,9"},
        {kDeflection, "90", "50", "50,0"},
        {kDeflection, "180", "50", " 0,0"},
        {kDeflection, "15", "0", " 0,0"},
        {kDeflection, "15", "-50", "-12,9"},
        {kDeflection, "90", "1,25", " 1,3"},
        {kDeflection, "90", "1e20", "1E20"},
        {kDeflection, "1e21", "50", " 0,0"},
        {kDeflection, "x", "50", std::nullopt},
        {kDeflection, "15", "", std::nullopt},
    };
    for (const WorkedValue& row : table) {
        SCOPED_TRACE(
            (row.conversion == kAngle ? "angle from deflection '" : "deflection from angle '") +
            row.value + "' and length '" + row.length + "'");
        if (row.result) {
            EXPECT_EQ(Convert(row.conversion, row.value, row.length), *row.result);
        } else {
            // Types derived from Exception satisfy this too, so a row does not tell which step
            // raised.
            EXPECT_THROW(Convert(row.conversion, row.value, row.length), Exception);
        }
    }
}

} // namespace
