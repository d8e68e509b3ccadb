#pragma once

#include <cstdint>

// Extended arithmetic whose faults are found by inspecting operands and results, never by
// hardware traps, and are raised as EZeroDivide, EInvalidOp or EOverflow. Nothing is left behind
// by a fault: the next computation runs normally. Any result that is not a number raises
// EInvalidOp; an infinite result from finite operands raises EOverflow. Underflow gives 0 or a
// denormal quietly.

inline constexpr long double kDegPerRad = 57.295779513082320876798154814105170332L;   // 180/pi
inline constexpr long double kRadPerDeg = 0.017453292519943295769236907684886127134L; // pi/180

// A finite non-zero dividend over zero raises EZeroDivide, 0/0 raises EInvalidOp.
long double Divide(long double dividend, long double divisor);
long double Multiply(long double a, long double b);
// A negative operand raises EInvalidOp; the root of -0 is -0.
long double Sqrt(long double x);
long double ArcTan2(long double y, long double x);
// A magnitude of 2^63 or more lies beyond the processor's sine instruction: the sine is taken as
// 0. The sine of an infinity raises EInvalidOp.
long double Sin(long double x);
// ArcTan2(x, Sqrt(1 - x * x)): a magnitude above 1 raises EInvalidOp, +-1 gives +-pi/2.
long double ArcSin(long double x);

// Nearest integer (an exact half to the even one) and integer toward zero. Not-a-number, an
// infinity or a result outside the std::int64_t range raises EInvalidOp.
std::int64_t Round(long double x);
std::int64_t Trunc(long double x);
