// Number reading and fixed-point writing on arbitrary text. The first byte chooses the decimal
// separator and the places; a number read is finite or the text raises EConvertError, and a
// written number that shows nothing but zeros has no minus sign.
#include "FuzzCheck.h"

#include "platform/rtl/DecimalSeparator.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrToFloat.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {
// "-0,0", " -0", "-0,000": a negative sign before nothing but zeros.
bool IsNegativeZero(const std::string& text) {
    const std::size_t sign = text.find_first_not_of(' ');
    if (sign == std::string::npos || text[sign] != '-')
        return false;
    return text.find_first_not_of(std::string("0") + DecimalSeparator(), sign + 1) ==
           std::string::npos;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    SetDecimalSeparator((data[0] & 1) != 0 ? ',' : '.');
    const int decimals = (data[0] >> 1) % 20; // 18 and 19 are clamped to 18
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    long double value = 0;
    try {
        value = StrToFloat(text);
    } catch (const EConvertError&) {
        return 0;
    }
    Require(std::isfinite(value), "a number read is finite");
    for (const std::string& shown : {FormatFixed(value, 4, 1), FormatFixed(value, 0, decimals)}) {
        Require(!IsNegativeZero(shown), "zero is written without a minus sign");
        if (shown.find('E') == std::string::npos) {
            try {
                StrToFloat(shown);
            } catch (const EConvertError&) {
                Require(false, "a number written in fixed notation reads back");
            }
        }
    }
    return 0;
}
