/*
 * Checks the long double helpers at the edges of their ranges: which operands raise, with which
 * class and message, and what comes back where nothing raises. Faulting computations are stored as
 * callables in a table and run one by one through a helper that turns the exception into text. The
 * other tests call the functions directly and mostly compare exactly, down to the last bit of the
 * result. The boundary values rely on a long double with a 64-bit mantissa, which still holds
 * halves just below 2^63.
 */
#include "platform/rtl/FloatMath.h"

#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using Limits = std::numeric_limits<long double>;

// One more than the largest int64, so it is the first positive value that Round and Trunc must
// refuse; its negative still fits.
constexpr long double kTwoTo63 = 9223372036854775808.0L;
constexpr long double kInf = Limits::infinity();
constexpr long double kNaN = Limits::quiet_NaN();
constexpr long double kMax = Limits::max();
const long double kHalfPi = std::acos(-1.0L) / 2;
// The next value after 1, which is 1 + 2^-63 with a 64-bit mantissa: the smallest step out of
// ArcSin's domain.
const long double kAboveOne = std::nextafter(1.0L, 2.0L);

// The class and message of what a computation raised, or "none".
std::string FaultOf(const std::function<void()>& computation) {
    // An exception of a class not caught here leaves the function instead of being reported as
    // "none".
    try {
        computation();
    } catch (const EZeroDivide& e) {
        return "EZeroDivide: " + e.Message();
    } catch (const EInvalidOp& e) {
        return "EInvalidOp: " + e.Message();
    } catch (const EOverflow& e) {
        return "EOverflow: " + e.Message();
    }
    return "none";
}

// The computation is kept as a callable so that it raises inside FaultOf; evaluated while the
// table is built, it would end the test before the first comparison.
struct FaultCase {
    const char* computation;
    std::function<void()> run;
    std::string fault;
};

// Compared whole with FaultOf's result, so the prefix and the message must both match to the
// letter.
const std::string kZeroDivide = "EZeroDivide: Floating point division by zero";
const std::string kInvalidOp = "EInvalidOp: Invalid floating point operation";
const std::string kOverflow = "EOverflow: Floating point overflow";

TEST(FloatMathTest, FaultsRaiseTheirClassAndLeaveNothingBehind) {
    // Zero divided by zero is an invalid operation, not a division by zero. 1 / denorm_min
    // overflows because the reciprocal of the smallest subnormal lies beyond the largest finite
    // value. Round(2^63 - 0.5) is a tie between 2^63 - 1, which is odd, and 2^63, which is even;
    // it goes to 2^63 and no longer fits an int64.
    const std::vector<FaultCase> cases = {
        {"1 / 0", [] { Divide(1, 0); }, kZeroDivide},
        {"-1 / 0", [] { Divide(-1, 0); }, kZeroDivide},
        {"1 / -0", [] { Divide(1, -0.0L); }, kZeroDivide},
        {"0 / 0", [] { Divide(0, 0); }, kInvalidOp},
        {"-0 / 0", [] { Divide(-0.0L, 0); }, kInvalidOp},
        {"inf / inf", [] { Divide(kInf, kInf); }, kInvalidOp},
        {"nan / 1", [] { Divide(kNaN, 1); }, kInvalidOp},
        {"max / 0.5", [] { Divide(kMax, 0.5L); }, kOverflow},
        {"1 / denorm_min", [] { Divide(1, Limits::denorm_min()); }, kOverflow},
        {"max * 2", [] { Multiply(kMax, 2); }, kOverflow},
        {"-max * 2", [] { Multiply(-kMax, 2); }, kOverflow},
        {"0 * inf", [] { Multiply(0, kInf); }, kInvalidOp},
        {"nan * 1", [] { Multiply(kNaN, 1); }, kInvalidOp},
        {"sqrt(-1)", [] { Sqrt(-1); }, kInvalidOp},
        {"sqrt(-denorm_min)", [] { Sqrt(-Limits::denorm_min()); }, kInvalidOp},
        {"sqrt(nan)", [] { Sqrt(kNaN); }, kInvalidOp},
        {"atan2(nan, 1)", [] { ArcTan2(kNaN, 1); }, kInvalidOp},
        {"sin(inf)", [] { Sin(kInf); }, kInvalidOp},
        {"sin(nan)", [] { Sin(kNaN); }, kInvalidOp},
        {"arcsin(1 + ulp)", [] { ArcSin(kAboveOne); }, kInvalidOp},
        {"arcsin(-1 - ulp)", [] { ArcSin(-kAboveOne); }, kInvalidOp},
        {"arcsin(max)", [] { ArcSin(kMax); }, kOverflow},
        {"round(nan)", [] { Round(kNaN); }, kInvalidOp},
        {"round(inf)", [] { Round(kInf); }, kInvalidOp},
        {"round(-inf)", [] { Round(-kInf); }, kInvalidOp},
        {"round(2^63)", [] { Round(kTwoTo63); }, kInvalidOp},
        {"round(2^63 - 0.5)", [] { Round(kTwoTo63 - 0.5L); }, kInvalidOp},
        {"round(-2^63 - 1)", [] { Round(-kTwoTo63 - 1); }, kInvalidOp},
        {"trunc(nan)", [] { Trunc(kNaN); }, kInvalidOp},
        {"trunc(-inf)", [] { Trunc(-kInf); }, kInvalidOp},
        {"trunc(2^63)", [] { Trunc(kTwoTo63); }, kInvalidOp},
        {"trunc(-2^63 - 1)", [] { Trunc(-kTwoTo63 - 1); }, kInvalidOp},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.computation);
        EXPECT_EQ(FaultOf(c.run), c.fault);
        // Two ordinary computations after each fault show that the fault does not spill over into
        // later calls.
        EXPECT_EQ(Divide(1, 4), 0.25L);
        EXPECT_EQ(Sqrt(2.25L), 1.5L);
    }
}

TEST(FloatMathTest, FaultClassesAreMathErrors) {
    // EXPECT_THROW also accepts classes derived from the named one, so a handler for EMathError is
    // shown to catch each of these faults.
    EXPECT_THROW(Divide(1, 0), EMathError);
    EXPECT_THROW(Divide(0, 0), EMathError);
    EXPECT_THROW(Multiply(kMax, kMax), EMathError);
}

TEST(FloatMathTest, InfiniteOperandsFollowIeeeArithmetic) {
    // An infinite dividend over zero is an exact infinity in IEEE arithmetic; only a finite
    // nonzero dividend counts as division by zero.
    EXPECT_EQ(Divide(kInf, 0), kInf);
    EXPECT_EQ(Divide(1, kInf), 0);
    EXPECT_EQ(Multiply(kInf, -2), -kInf);
    EXPECT_EQ(Sqrt(kInf), kInf);
    EXPECT_EQ(ArcTan2(1, kInf), 0);
}

TEST(FloatMathTest, UnderflowIsQuiet) {
    // Half of the smallest subnormal lies midway between it and zero and goes to zero, the even
    // neighbour. A quarter of the smallest normal value is still an exact subnormal.
    EXPECT_EQ(Multiply(Limits::denorm_min(), 0.5L), 0);
    EXPECT_EQ(Divide(Limits::min(), 4), Limits::min() / 4);
}

TEST(FloatMathTest, SqrtOfNegativeZeroIsNegativeZero) {
    // The sign bit is tested because -0 == 0 would let a positive zero pass.
    EXPECT_TRUE(std::signbit(Sqrt(-0.0L)));
}

struct Rounding {
    long double x;
    std::int64_t round;
    std::int64_t trunc;
};

TEST(FloatMathTest, RoundHalvesToEvenAndTruncTowardZero) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMaxInt = std::numeric_limits<std::int64_t>::max();
    // The value just below 0.5 catches rounding done by adding a half, since that sum itself
    // rounds up to 1. For -2^63 + 0.5 the two results differ: the tie goes to the even -2^63,
    // while truncation moves toward zero to -2^63 + 1.
    const std::vector<Rounding> cases = {
        {0.5L, 0, 0},
        {1.5L, 2, 1},
        {2.5L, 2, 2},
        {3.5L, 4, 3},
        {-0.5L, 0, 0},
        {-1.5L, -2, -1},
        {-2.5L, -2, -2},
        {1.4L, 1, 1},
        {1.9L, 2, 1},
        {-1.9L, -2, -1},
        {std::nextafter(0.5L, 0.0L), 0, 0},
        {std::nextafter(2.5L, 3.0L), 3, 2},
        {9223372036854775807.0L, kMaxInt, kMaxInt},
        {-kTwoTo63, kMin, kMin},
        {-kTwoTo63 + 0.5L, kMin, kMin + 1},
    };
    for (const Rounding& c : cases) {
        SCOPED_TRACE(testing::Message() << "x = " << c.x);
        EXPECT_EQ(Round(c.x), c.round);
        EXPECT_EQ(Trunc(c.x), c.trunc);
    }
    // Rounding this one raises: its even neighbour is 2^63.
    EXPECT_EQ(Trunc(kTwoTo63 - 0.5L), kMaxInt);
}

TEST(FloatMathTest, SineIsZeroFromTwoToThe63rdOn) {
    // 1e21 degrees are about 1.7e19 radians, which is past 2^63, about 9.2e18.
    for (long double x : {kTwoTo63, -kTwoTo63, 1e21L * kRadPerDeg, kMax}) {
        SCOPED_TRACE(testing::Message() << "x = " << x);
        EXPECT_EQ(Sin(x), 0);
    }
    // The largest value under the limit, 2^63 - 0.5, must still get the library's sine.
    const long double below = std::nextafter(kTwoTo63, 0.0L);
    EXPECT_EQ(Sin(below), std::sin(below));
    EXPECT_NEAR(Sin(0.5L), 0.479425538604203000273L, 1e-18L);
}

TEST(FloatMathTest, ArcSinReachesTheQuarterTurnsAtPlusMinusOne) {
    EXPECT_EQ(ArcSin(1), kHalfPi);
    EXPECT_EQ(ArcSin(-1), -kHalfPi);
    // Near 30 neighbouring values are about 1.7e-18 apart, so the tolerance allows some dozens of
    // them for the inexact arcsine and product.
    EXPECT_NEAR(ArcSin(0.5L) * kDegPerRad, 30.0L, 1e-16L);
    EXPECT_EQ(ArcSin(0), 0);
}

TEST(FloatMathTest, AngleConstantsAreTheNearestExtendedValues) {
    // 180/pi and pi/180 rounded to a 64-bit mantissa, derived independently of the decimal
    // literals.
    EXPECT_EQ(kDegPerRad, 0xe52ee0d31e0fbdc3p-58L);
    // The top bit of the hexadecimal mantissa is set, so it fills all 64 bits and the literal is
    // exact.
    EXPECT_EQ(kRadPerDeg, 0x8efa351294e9c8aep-69L);
}

} // namespace
