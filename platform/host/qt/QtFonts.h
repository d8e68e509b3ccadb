#pragma once

#include "platform/win/LogFont.h"
#include "platform/win/Types.h"

#include <QFont>

#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

namespace host {

// Turns the window system's fonts into Qt fonts. "MS Sans Serif" becomes the installed outline
// family whose widths match it in the font's weight; any other face name, or one whose chosen
// family is not installed, the first outline (TrueType) family that fontconfig offers for it; a
// negative height is the character height in pixels (the font's pixel size), a positive one the
// cell height.
class QtFonts {
public:
    QFont Font(const win::LogFont& font);
    // The family that stands for a face name in regular or bold weight.
    std::string Family(const std::string& faceName, bool bold = false);
    // The width and the line height of a line of text in the font. A layout pass measures each
    // label's text more than once (and every pass again); what was measured is kept.
    win::SIZE Extent(const win::LogFont& font, std::string_view text);

private:
    using Key = std::tuple<std::string, int, int, bool, bool, bool>;
    static Key KeyOf(const win::LogFont& font);

    std::map<std::pair<std::string, bool>, std::string> families_;
    std::map<Key, QFont> fonts_;
    std::map<std::pair<Key, std::string>, win::SIZE> extents_;
};

} // namespace host
