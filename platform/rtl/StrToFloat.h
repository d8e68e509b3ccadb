#pragma once

#include <string>

// Reads an extended number written with DecimalSeparator(): blanks (spaces only), an optional
// sign, integer digits, optionally the separator and fraction digits, optionally an exponent
// (E or e, optional sign, digits; a letter without digits counts as 0), blanks. Either digit run
// may be empty, but at least one digit or the separator must stand before the exponent. Exponent
// digits are taken while the exponent read so far is below 500; a digit left over fails.
// The digits form one decimal mantissa that is scaled by a power of ten and rounded once to
// extended precision; a value beyond the extended range fails, one below its smallest magnitude
// reads as 0. Raises EConvertError when the text is not such a number. Leaves the floating-point
// environment as it found it.
long double StrToFloat(const std::string& text);
