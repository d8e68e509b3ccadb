#pragma once

#include "platform/win/LogFont.h"

#include <QFont>

#include <map>
#include <string>
#include <tuple>

namespace host {

// Turns the window system's fonts into Qt fonts. A face name becomes the first outline
// (TrueType) family that fontconfig offers for it, so "MS Sans Serif" and other families that
// the system lacks are substituted; a negative height is the character height in pixels (the
// font's pixel size), a positive one the cell height.
class QtFonts {
public:
    QFont Font(const win::LogFont& font);
    // The family that stands for a face name.
    std::string Family(const std::string& faceName);

private:
    using Key = std::tuple<std::string, int, int, bool, bool, bool>;
    std::map<std::string, std::string> families_;
    std::map<Key, QFont> fonts_;
};

} // namespace host
