/*
 * Turns an extended-precision number into text by way of decimal digits. Unpadded deals with the
 * non-finite values, obtains the significant digits and picks Fixed or Scientific by their
 * exponent. From then on the work is done on the digit string, so the second rounding adds no
 * binary error. FormatFixed limits the places beforehand and pads the finished text.
 */
#include "platform/rtl/FormatFloat.h"

#include "platform/rtl/DecimalSeparator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace {

constexpr int kSignificantDigits = 18;
constexpr int kMaxDecimals = 18;

// A magnitude rounded to kSignificantDigits: d0.d1d2... times 10^exponent.
struct SignificantDigits {
    std::string digits; // kSignificantDigits digits; the first is non-zero unless the value is 0
    int exponent = 0;
};

SignificantDigits RoundToSignificantDigits(long double magnitude) {
    // to_chars rounds correctly to nearest, ties to even, and ignores the C locale:
    // "d.ddddddddddddddddde+x".
    char buffer[64];
    const std::to_chars_result written =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific,
                      kSignificantDigits - 1);
    const std::string_view text(buffer, written.ptr);
    const std::size_t exponentAt = text.find('e') + 1;
    SignificantDigits rounded;
    rounded.digits = std::string(1, text[0]).append(text.substr(2, kSignificantDigits - 1));
    // from_chars accepts a minus sign but no plus, so a plus is stepped over.
    const std::size_t powerAt = exponentAt + (text[exponentAt] == '+' ? 1 : 0);
    std::from_chars(text.data() + powerAt, text.data() + text.size(), rounded.exponent);
    return rounded;
}

void AddOne(std::string& digits) {
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        if (*digit != '9') {
            ++*digit;
            return;
        }
        *digit = '0';
    }
    // Reached when all digits were nines, 999 becoming 1000, or when there were none: 0.05 at one
    // place keeps no digit, and its cut 5 yields 1, later written as 0.1.
    digits.insert(digits.begin(), '1');
}

// The digits of magnitude * 10^decimals cut to an integer, halves away from zero.
std::string ScaledIntegerDigits(const SignificantDigits& rounded, int decimals) {
    // The number of digits up to the last place. 12.345 has exponent 1, so two places keep 1 + 1 +
    // 2 = 4 digits, 1234, and the cut 5 makes that 1235. For 0.001 at one place it is -1, and
    // nothing is kept.
    const int kept = rounded.exponent + 1 + decimals;
    std::string digits = rounded.digits.substr(0, std::clamp(kept, 0, kSignificantDigits));
    if (kept > kSignificantDigits) {
        digits.append(kept - kSignificantDigits, '0');
    }
    // With kept < 0 the first cut digit is one of the zeros before the significant digits.
    if (kept >= 0 && kept < kSignificantDigits && rounded.digits[kept] >= '5') {
        AddOne(digits);
    }
    return digits;
}

std::string Fixed(bool negative, const SignificantDigits& rounded, int decimals, char separator) {
    std::string digits = ScaledIntegerDigits(rounded, decimals);
    const bool allZeros = digits.find_first_not_of('0') == std::string::npos;
    // Leading zeros guarantee one digit before the separator: 5 at three places becomes 0005,
    // hence 0.005.
    if (digits.size() < static_cast<std::size_t>(decimals) + 1) {
        digits.insert(0, decimals + 1 - digits.size(), '0');
    }
    std::string text = negative && !allZeros ? "-" : "";
    const std::size_t integerDigits = digits.size() - decimals;
    text.append(digits, 0, integerDigits);
    if (decimals > 0) {
        text.append(1, separator).append(digits, integerDigits);
    }
    return text;
}

std::string Scientific(bool negative, const SignificantDigits& rounded, char separator) {
    const std::string_view digits(rounded.digits);
    // The index of the last non-zero digit is also the count of digits wanted after the first: 1
    // for 1500, giving 5, and 0 for 1000, which leaves out the separator.
    const std::string_view further = digits.substr(1, digits.find_last_not_of('0'));
    std::string text = negative ? "-" : "";
    text.append(1, digits[0]);
    if (!further.empty()) {
        text.append(1, separator).append(further);
    }
    return text.append("E").append(std::to_string(rounded.exponent));
}

std::string Unpadded(long double value, int decimals) {
    if (std::isnan(value)) {
        return "NAN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-INF" : "INF";
    }
    const bool negative = std::signbit(value);
    const SignificantDigits rounded = RoundToSignificantDigits(std::fabs(value));
    const char separator = DecimalSeparator();
    return rounded.exponent >= kSignificantDigits ? Scientific(negative, rounded, separator)
                                                  : Fixed(negative, rounded, decimals, separator);
}

} // namespace

std::string FormatFixed(long double value, int width, int decimals) {
    const std::string text = Unpadded(value, std::clamp(decimals, 0, kMaxDecimals));
    // The sign is tested first, since a negative width would turn into a huge unsigned number.
    const std::size_t padding =
        width > 0 && static_cast<std::size_t>(width) > text.size() ? width - text.size() : 0;
    return std::string(padding, ' ') + text;
}
