#pragma once

#include <string>

namespace win {

inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_BOLD = 700;
inline constexpr int DEFAULT_CHARSET = 1;

// A font as the window system sees it: a face name and a pixel height (negative: character
// height without internal leading, as the class library stores it).
struct LogFont {
    std::string faceName = "MS Sans Serif";
    int height = -11;
    int weight = FW_NORMAL;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int charset = DEFAULT_CHARSET;
    bool operator==(const LogFont&) const = default;
};

} // namespace win
