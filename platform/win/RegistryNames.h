#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Names in the registry store: how a key name becomes a folder name that cannot leave the
// store, and how names compare.
namespace win {

// The longest folder name the file systems in use accept.
inline constexpr std::size_t kMaxKeyFolderName = 255;

// The folder name of each level of `keyPath`, whose levels are separated by "\". ASCII letters
// become lower case (key names ignore case); "a"-"z", "0"-"9", "-", "_" and the blank stay;
// every other byte becomes "%" and two upper-case hex digits. A folder name therefore never
// holds "/" or ".", so it can be neither "." nor ".." nor leave its parent, and the store's own
// files, whose names hold a ".", never meet a key. An empty `keyPath` has no levels. Fails
// (nullopt) when a level is empty, holds a control character, or its folder name would be longer
// than kMaxKeyFolderName.
std::optional<std::vector<std::string>> KeyFolderNames(const std::string& keyPath);

// The form of a value name under which all its spellings meet: ASCII letters in lower case.
std::string FoldedRegistryName(std::string_view name);

} // namespace win
