#pragma once

#include "platform/win/Registry.h"

#include <cstdint>
#include <filesystem>
#include <string>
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
// A file that departs from this in any way, or names one value twice, is corrupt: reading it
// gives ERROR_BADDB, and the store never writes over it, so nothing in it is lost.
namespace win {

inline constexpr char kKeyFileName[] = "values.key";

struct RegistryValue {
    std::string name;
    DWORD type = 0;
    std::vector<std::uint8_t> data;
};

// The values of the key in `keyFolder`; none when its file does not exist.
LONG ReadKeyFile(const std::filesystem::path& keyFolder, std::vector<RegistryValue>& values);

// Replaces the values of the key in `keyFolder`: the whole file goes to a temporary file in the
// same folder, is flushed to the disk and then renamed over the old one.
LONG WriteKeyFile(const std::filesystem::path& keyFolder, const std::vector<RegistryValue>& values);

// For tests of a crash: the next WriteKeyFile stops just before its rename, leaves its flushed
// temporary file behind as a crash would, and fails with ERROR_CANTWRITE.
void FailNextKeyFileRename();

// The store's return code for a failed system call's errno: ERROR_ACCESS_DENIED for a lack of
// permission, else `fallback`.
LONG RegistryErrorFromErrno(int error, LONG fallback);

} // namespace win
