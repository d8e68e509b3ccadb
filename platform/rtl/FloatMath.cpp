#include "platform/rtl/FloatMath.h"

#include "platform/rtl/Exception.h"

#include <cmath>
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "the run-time library computes in 80-bit extended precision");

namespace {

constexpr long double kTwoTo63 = 9223372036854775808.0L;

[[noreturn]] void RaiseInvalidOp() {
    throw EInvalidOp("Invalid floating point operation");
}

long double NumberOrInvalid(long double result) {
    if (std::isnan(result)) {
        RaiseInvalidOp();
    }
    return result;
}

// Raises the fault that the result of an operation on a and b stands for.
long double Checked(long double result, long double a, long double b) {
    if (std::isinf(result) && std::isfinite(a) && std::isfinite(b)) {
        throw EOverflow("Floating point overflow");
    }
    return NumberOrInvalid(result);
}

std::int64_t ToInt64(long double integral) {
    // The comparison is false for not-a-number too.
    if (!(integral >= -kTwoTo63 && integral < kTwoTo63)) {
        RaiseInvalidOp();
    }
    return static_cast<std::int64_t>(integral);
}

} // namespace

long double Divide(long double dividend, long double divisor) {
    if (divisor == 0 && dividend != 0 && std::isfinite(dividend)) {
        throw EZeroDivide("Floating point division by zero");
    }
    return Checked(dividend / divisor, dividend, divisor);
}

long double Multiply(long double a, long double b) {
    return Checked(a * b, a, b);
}

// The root of a negative number is not a number.
long double Sqrt(long double x) {
    return NumberOrInvalid(std::sqrt(x));
}

long double ArcTan2(long double y, long double x) {
    return NumberOrInvalid(std::atan2(y, x));
}

long double Sin(long double x) {
    if (std::isfinite(x) && std::fabs(x) >= kTwoTo63) {
        return 0.0L;
    }
    return NumberOrInvalid(std::sin(x)); // the sine of an infinity is not a number
}

long double ArcSin(long double x) {
    return ArcTan2(x, Sqrt(1 - Multiply(x, x)));
}

std::int64_t Round(long double x) {
    return ToInt64(roundevenl(x));
}

std::int64_t Trunc(long double x) {
    return ToInt64(std::trunc(x));
}
