/*
 * Keeps one separator for the whole process, a point until it is set or read from the locale;
 * access to it is not synchronised.
 */
#include "platform/rtl/DecimalSeparator.h"

#include <cstring>
#include <langinfo.h>
#include <locale.h>

namespace {

char separator = '.';

char LocaleSeparatorOr(char fallback) {
    // A private locale object keeps the global C locale untouched.
    locale_t locale = newlocale(LC_NUMERIC_MASK, "", locale_t{});
    if (locale == locale_t{}) {
        return fallback;
    }
    const char* point = nl_langinfo_l(RADIXCHAR, locale);
    // The byte is copied before freelocale, because point refers to the locale object's data.
    const char result = point != nullptr && std::strlen(point) == 1 ? point[0] : fallback;
    freelocale(locale);
    return result;
}

} // namespace

char DecimalSeparator() {
    return separator;
}

void SetDecimalSeparator(char newSeparator) {
    separator = newSeparator;
}

void ReadLocaleDecimalSeparator() {
    separator = LocaleSeparatorOr('.');
}
