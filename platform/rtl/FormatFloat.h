#pragma once

#include <string>

// Writes value in fixed notation with `decimals` places (clamped to 0..18) and DecimalSeparator(),
// left-padded with blanks to `width` characters; a longer result is returned whole.
// The magnitude is first rounded to 18 significant digits (ties to even) and then cut after the
// last place, a first cut digit of 5 or more raising the last kept one (halves away from zero).
// A result of nothing but zeros carries no minus sign. From 10^18 on (after the first rounding)
// the value is written as its significant digits without trailing zeros and "E" with the power
// of ten: 1.5e20 gives "1,5E20", 1e20 gives "1E20". Not-a-number and infinities give "NAN",
// "INF" and "-INF".
std::string FormatFixed(long double value, int width, int decimals);
