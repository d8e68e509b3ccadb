#include "platform/rtl/StrToFloat.h"

#include "platform/rtl/DecimalSeparator.h"
#include "platform/rtl/Exception.h"

#include <cerrno>
#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

constexpr int kExponentDigitLimit = 500;

// Reads the text from left to right; each Take consumes what it reports.
class TextReader {
public:
    explicit TextReader(const std::string& text) : text_(text) {}

    bool Take(char c) {
        if (position_ < text_.size() && text_[position_] == c) {
            ++position_;
            return true;
        }
        return false;
    }

    std::optional<int> TakeDigit() {
        if (position_ < text_.size() && text_[position_] >= '0' && text_[position_] <= '9') {
            return text_[position_++] - '0';
        }
        return std::nullopt;
    }

    // Appends the run of digits that follows; returns its length.
    int TakeDigits(std::string& digits) {
        int count = 0;
        for (std::optional<int> digit = TakeDigit(); digit; digit = TakeDigit(), ++count) {
            digits += static_cast<char>('0' + *digit);
        }
        return count;
    }

    // Takes an optional sign; true when it is a minus.
    bool TakeSign() { return !Take('+') && Take('-'); }

    void SkipBlanks() {
        while (Take(' ')) {
        }
    }

    bool AtEnd() const { return position_ == text_.size(); }

private:
    const std::string& text_;
    std::size_t position_ = 0;
};

struct DecimalNumber {
    bool negative = false;
    std::string digits; // integer and fraction digits as one mantissa
    long long powerOfTen = 0;
};

std::optional<DecimalNumber> Parse(const std::string& text, char separator) {
    TextReader reader(text);
    DecimalNumber number;
    reader.SkipBlanks();
    number.negative = reader.TakeSign();
    reader.TakeDigits(number.digits);
    const bool hasSeparator = reader.Take(separator);
    if (hasSeparator) {
        number.powerOfTen -= reader.TakeDigits(number.digits);
    }
    if (number.digits.empty() && !hasSeparator) {
        return std::nullopt;
    }
    if (reader.Take('E') || reader.Take('e')) {
        const bool exponentNegative = reader.TakeSign();
        long long exponent = 0;
        while (exponent < kExponentDigitLimit) {
            const std::optional<int> digit = reader.TakeDigit();
            if (!digit) {
                break;
            }
            exponent = exponent * 10 + *digit;
        }
        number.powerOfTen += exponentNegative ? -exponent : exponent;
    }
    reader.SkipBlanks();
    if (!reader.AtEnd()) {
        return std::nullopt;
    }
    return number;
}

// Rounds digits * 10^powerOfTen once to extended precision; nothing for a value beyond the range.
std::optional<long double> ToExtended(const DecimalNumber& number) {
    if (number.digits.empty()) {
        return 0.0L; // a lone separator
    }
    // The text handed on has no separator, so the C locale's decimal point plays no part.
    const std::string canonical = number.digits + "e" + std::to_string(number.powerOfTen);
    std::fenv_t environment;
    std::feholdexcept(&environment);
    const int savedErrno = errno;
    const long double magnitude = std::strtold(canonical.c_str(), nullptr);
    errno = savedErrno;
    std::fesetenv(&environment);
    if (std::isinf(magnitude)) {
        return std::nullopt;
    }
    return magnitude;
}

} // namespace

long double StrToFloat(const std::string& text) {
    const std::optional<DecimalNumber> number = Parse(text, DecimalSeparator());
    const std::optional<long double> magnitude =
        number ? ToExtended(*number) : std::optional<long double>();
    if (!magnitude) {
        throw EConvertError("'" + text + "' is not a valid floating point value");
    }
    return number->negative ? -*magnitude : *magnitude;
}
