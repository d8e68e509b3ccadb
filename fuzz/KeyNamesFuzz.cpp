// Key-name escaping on arbitrary key paths: every folder name stays inside its parent, and
// value names fold to one form.
#include "FuzzCheck.h"

#include "platform/win/RegistryNames.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {
// Lowercase letters pass but capitals only from A to F, the hex digits of an escape: "%4B" passes
// and "K" fails. A dot, slash or backslash fails too, so a name such as ".." cannot lead out of
// the parent folder.
bool SafeFolderName(const std::string& name) {
    const auto allowed = [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
               c == ' ' || c == '%' || (c >= 'A' && c <= 'F');
    };
    return !name.empty() && name.size() <= win::kMaxKeyFolderName &&
           std::all_of(name.begin(), name.end(), allowed);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path(reinterpret_cast<const char*>(data), size);
    if (const auto names = win::KeyFolderNames(path)) {
        // A path has one level more than it has backslashes, so "a\b" counts 2. The empty path
        // needs its own case, as the sum would give 1 for it.
        const auto levels = path.empty() ? 0 : std::count(path.begin(), path.end(), '\\') + 1;
        Require(static_cast<std::ptrdiff_t>(names->size()) == levels,
                "one folder name per level of the key path");
        Require(std::all_of(names->begin(), names->end(), SafeFolderName),
                "a folder name holds only letters, digits, '-', '_', ' ' and %XX escapes");
    }
    // Folding is checked for every input, also when KeyFolderNames gave no names.
    const std::string folded = win::FoldedRegistryName(path);
    Require(folded.size() == path.size(), "folding keeps a name's length");
    Require(win::FoldedRegistryName(folded) == folded, "a folded name folds to itself");
    return 0;
}
