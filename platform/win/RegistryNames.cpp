/*
 * Turns key paths into folder names and value names into a form for comparison. KeyFolderNames
 * cuts the path at each backslash and sends every level through FolderName; one refused level
 * refuses the whole path. Both sides fold case through AsciiLower, which does not depend on the
 * locale.
 */
#include "platform/win/RegistryNames.h"

#include <algorithm>

namespace win {
namespace {

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

bool KeptAsIs(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == ' ';
}

std::optional<std::string> FolderName(const std::string& keyName) {
    if (keyName.empty() || std::ranges::any_of(keyName, IsControl)) {
        return std::nullopt;
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string folder;
    for (const char original : keyName) {
        // Lowering comes first, so KeptAsIs need not accept capitals: "A.b" becomes "a%2Eb".
        const char c = AsciiLower(original);
        if (KeptAsIs(c)) {
            folder += c;
        } else {
            const auto byte = static_cast<unsigned char>(c);
            folder += '%';
            folder += kHex[byte >> 4];
            folder += kHex[byte & 0x0F];
        }
    }
    // Measured after escaping, since one byte can grow to three: 86 dots already make 258
    // characters.
    if (folder.size() > kMaxKeyFolderName) {
        return std::nullopt;
    }
    return folder;
}

} // namespace

std::optional<std::vector<std::string>> KeyFolderNames(const std::string& keyPath) {
    std::vector<std::string> folders;
    if (keyPath.empty()) {
        return folders;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t end = keyPath.find('\\', start);
        // At the last level end is npos, and the huge count makes substr take all that is left. A
        // trailing backslash leaves an empty last level, which fails.
        const auto folder = FolderName(keyPath.substr(start, end - start));
        if (!folder) {
            return std::nullopt;
        }
        folders.push_back(*folder);
        if (end == std::string::npos) {
            return folders;
        }
        start = end + 1;
    }
}

std::string FoldedRegistryName(std::string_view name) {
    std::string folded(name);
    std::ranges::transform(folded, folded.begin(), AsciiLower);
    return folded;
}

} // namespace win
