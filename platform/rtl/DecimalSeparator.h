#pragma once

// The decimal separator used when numbers are read from and written to text.
char DecimalSeparator();
void SetDecimalSeparator(char separator);

// Takes the separator from the user's numeric locale (LC_ALL, LC_NUMERIC, LANG): the first byte of
// its decimal point, or "." when the locale cannot be loaded or its decimal point is not exactly
// one byte. The process's global C locale is left as it is.
void ReadLocaleDecimalSeparator();
