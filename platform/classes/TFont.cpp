/*
 * Holds a font's attributes and tells its owner through OnChange when one really changes. The
 * setters go through Update, which compares before it writes. Only the height is stored; Size and
 * SetSize convert it to and from points with FPixelsPerInch.
 */
#include "platform/classes/TFont.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/win/ScreenMetrics.h"

#include <cmath>

namespace {
// a * b / c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c) {
    // A zero divisor gives -1 instead of a division by zero, so Size() reads 1 when FPixelsPerInch
    // is 0.
    if (c == 0)
        return -1;
    return static_cast<int>(std::lround(static_cast<double>(a) * b / c));
}
} // namespace

template <class V> void TFont::Update(V& field, V value) {
    if (value != field) {
        field = value;
        Changed();
    }
}

const TClassInfo& TFont::ClassInfo() {
    static const TClassInfo info =
        ClassBuilder<TFont>("TFont", &TPersistent::ClassInfo())
            .Integer("Charset", &TFont::Charset, &TFont::SetCharset)
            .Integer("Color", &TFont::Color, &TFont::SetColor)
            .Integer("Height", &TFont::Height, &TFont::SetHeight)
            .String("Name", &TFont::Name, &TFont::SetName)
            .Enum("Pitch", "TFontPitch", {"fpDefault", "fpVariable", "fpFixed"}, &TFont::Pitch,
                  &TFont::SetPitch, fpDefault)
            .Integer("Size", &TFont::Size, &TFont::SetSize)
            .Set("Style", "TFontStyles", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"},
                 &TFont::Style, &TFont::SetStyle)
            .Build();
    return info;
}

TFont::TFont() : FPixelsPerInch(win::GetScreenMetrics().pixelsPerInch) {}

void TFont::SetName(const std::string& value) {
    Update(FName, value);
}

void TFont::SetHeight(int value) {
    Update(FHeight, value);
}

int TFont::Size() const {
    // Heights are negative for positive point sizes, hence the sign change. At 96 pixels per inch
    // a height of -11 gives 8.25, rounded to 8.
    return -MulDiv(FHeight, 72, FPixelsPerInch);
}

void TFont::SetSize(int value) {
    // Size 8 at 96 pixels per inch is 10.67 pixels, stored as -11. Rounding to whole pixels means
    // some sizes read back differently.
    SetHeight(-MulDiv(value, FPixelsPerInch, 72));
}

void TFont::SetColor(TColor value) {
    Update(FColor, value);
}

void TFont::SetCharset(int value) {
    Update(FCharset, value);
}

void TFont::SetStyle(TFontStyles value) {
    Update(FStyle, value);
}

void TFont::SetPitch(TFontPitch value) {
    Update(FPitch, value);
}

bool TFont::Assign(const TPersistent& source) {
    const auto* font = dynamic_cast<const TFont*>(&source);
    if (!font)
        return false;
    // An equal font counts as a successful copy but fires no OnChange.
    if (font == this || SameAttributes(*font))
        return true;
    // The fields are written directly so that OnChange runs once, after the whole font is in
    // place, and not once per attribute. FPixelsPerInch is not copied, so the same height may read
    // as another Size here.
    FName = font->FName;
    FHeight = font->FHeight;
    FColor = font->FColor;
    FCharset = font->FCharset;
    FStyle = font->FStyle;
    FPitch = font->FPitch;
    Changed();
    return true;
}

bool TFont::SameAttributes(const TFont& other) const {
    return FName == other.FName && FHeight == other.FHeight && FColor == other.FColor &&
           FCharset == other.FCharset && FStyle == other.FStyle && FPitch == other.FPitch;
}

win::LogFont TFont::ToLogFont() const {
    win::LogFont f;
    f.faceName = FName;
    f.height = FHeight;
    // Each style value is a bit number: a style of 5 is bit 0 plus bit 2, bold and underlined.
    f.weight = (FStyle & (1 << fsBold)) ? win::FW_BOLD : win::FW_NORMAL;
    f.italic = (FStyle & (1 << fsItalic)) != 0;
    f.underline = (FStyle & (1 << fsUnderline)) != 0;
    f.strikeOut = (FStyle & (1 << fsStrikeOut)) != 0;
    f.charset = FCharset;
    return f;
}

void TFont::Changed() {
    if (OnChange)
        OnChange(this);
}
