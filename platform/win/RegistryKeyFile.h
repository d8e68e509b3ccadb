#pragma once

#include "platform/win/Registry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The file that holds one key's values.
//
// It is named kKeyFileName and lies in the key's folder; a key without it has no values. It is
// ASCII text of lines that each end in "\n": first the header line "rudder-registry-key 1",
// then one line per value, in the order the values were first set:
//
//     <type> <name> <data>
//
// <type> is the decimal type code and <name> a quoted text. <data> is, for REG_SZ, a quoted
// text; for REG_DWORD, the number in unsigned decimal; for every other type, the bytes as hex
// digits, two per byte, nothing when there are none. A quoted text stands between two '"'; in
// it '"', '\' and every byte outside 0x20..0x7E are written as "\x" and two hex digits.
// For example:
//
//     rudder-registry-key 1
//     4 "Total Controls" 12
//     3 "Left" 000000000000d03f
//     1 "Visible 0" "1"
//
// A file that departs from this in any way, or names one value twice, is damaged: see
// RegistryKeyFolder.h for what the store does with it.
namespace win {

inline constexpr char kKeyFileName[] = "values.key";

struct RegistryValue {
    std::string name;
    DWORD type = 0;
    std::vector<std::uint8_t> data;
};

// The values a key file's text holds, in their order; nullopt for text that does not follow
// the format. Takes time linear in the text's length.
std::optional<std::vector<RegistryValue>> ParseKeyFile(std::string_view text);

// The text of a key file holding `values`.
std::string FormatKeyFile(const std::vector<RegistryValue>& values);

} // namespace win
