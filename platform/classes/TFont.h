#pragma once

#include "platform/classes/Events.h"
#include "platform/classes/TColor.h"
#include "platform/classes/TObject.h"
#include "platform/win/LogFont.h"

#include <string>

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = std::uint8_t; // set of TFontStyle, bit n for value n
enum TFontPitch { fpDefault, fpVariable, fpFixed };

// A font: face name, pixel height, colour, character set and style. Size in points follows
// from the height at the screen's pixels per inch.
class TFont : public TPersistent {
    PUBLISHED_CLASS
public:
    TFont();

    std::string Name() const { return FName; }
    void SetName(const std::string& value);
    int Height() const { return FHeight; }
    void SetHeight(int value);
    int Size() const;
    void SetSize(int value);
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    int Charset() const { return FCharset; }
    void SetCharset(int value);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles value);
    TFontPitch Pitch() const { return FPitch; }
    void SetPitch(TFontPitch value);
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int value) { FPixelsPerInch = value; }

    bool Assign(const TPersistent& source) override;
    bool SameAttributes(const TFont& other) const;
    win::LogFont ToLogFont() const;

    // Runs after every change of an attribute.
    TNotifyEvent OnChange;

private:
    void Changed();
    // Sets an attribute and announces a real change.
    template <class V> void Update(V& field, V value);

    std::string FName = "MS Sans Serif";
    int FHeight = -11;
    TColor FColor = clWindowText;
    int FCharset = win::DEFAULT_CHARSET;
    TFontStyles FStyle = 0;
    TFontPitch FPitch = fpDefault;
    int FPixelsPerInch = 96;
};
