/*
 * Turns a key's values into the text of a key file and back. FormatKeyFile writes the header and
 * then one line per value; ParseKeyFile takes the header and hands a single KeyFileParser to
 * ParsedLine and ParsedData, which consume the text from the front until nothing is left. The
 * first mismatch fails the whole parse, so a caller never gets part of a list. The type code picks
 * the shape of the data in both directions, so FormattedData and ParsedData have to change
 * together.
 */
#include "platform/win/RegistryKeyFile.h"

#include "platform/win/LittleEndian.h"
#include "platform/win/RegistryNames.h"

#include <charconv>
#include <unordered_set>
#include <utility>

namespace win {
namespace {

// The newline is part of the header, so a first line that goes on after the 1, such as one ending
// in 10, does not match.
constexpr std::string_view kHeader = "rudder-registry-key 1\n";
constexpr char kHexDigits[] = "0123456789abcdef";

// Escaping the newline keeps each value on one line, and escaping '"' and '\' lets QuotedText stop
// at the first bare quote. The byte 0xE9 comes out as \xe9.
std::string Quoted(std::string_view bytes) {
    std::string text = "\"";
    for (const char c : bytes) {
        // Where char is signed, a byte above 0x7F would be negative without this cast, and the
        // shift would index in front of the digit table.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte > 0x7E || c == '"' || c == '\\') {
            text += "\\x";
            text += kHexDigits[byte >> 4];
            text += kHexDigits[byte & 0x0F];
        } else {
            text += c;
        }
    }
    return text + '"';
}

std::string Hex(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    for (const std::uint8_t byte : bytes) {
        text += kHexDigits[byte >> 4];
        text += kHexDigits[byte & 0x0F];
    }
    return text;
}

std::string FormattedData(const RegistryValue& value) {
    switch (value.type) {
    case REG_SZ:
        return Quoted(
            std::string_view(reinterpret_cast<const char*>(value.data.data()), value.data.size()));
    case REG_DWORD:
        return std::to_string(FromLittleEndian<DWORD>(value.data));
    default:
        return Hex(value.data);
    }
}

} // namespace

std::string FormatKeyFile(const std::vector<RegistryValue>& values) {
    std::string text(kHeader);
    for (const RegistryValue& value : values) {
        text += std::to_string(value.type) + ' ' + Quoted(value.name) + ' ' + FormattedData(value) +
                '\n';
    }
    return text;
}

namespace {

// Reads a key file from front to back; every method fails (nullopt or false) on text that does
// not follow the format.
class KeyFileParser {
public:
    explicit KeyFileParser(std::string_view text) : rest_(text) {}

    bool AtEnd() const { return rest_.empty(); }

    // Consumes the literal only on a match and otherwise leaves the text as it was, so a caller
    // can try one form after another, as QuotedText does.
    bool Take(std::string_view literal) {
        if (!rest_.starts_with(literal)) {
            return false;
        }
        rest_.remove_prefix(literal.size());
        return true;
    }

    // Stops at the first character that is no digit and leaves it for the caller. A sign, a
    // leading blank or a number too large for a DWORD, such as 4294967296, fails.
    std::optional<DWORD> Number() {
        DWORD value = 0;
        const auto [end, error] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), value);
        if (error != std::errc()) {
            return std::nullopt;
        }
        rest_.remove_prefix(static_cast<std::size_t>(end - rest_.data()));
        return value;
    }

    std::optional<std::string> QuotedText() {
        if (!Take("\"")) {
            return std::nullopt;
        }
        std::string text;
        // The closing quote is tried first, then an escape, then a plain character. The input
        // "a\x22b" gives a"b, as the escaped quote is never seen as a bare one; text that ends
        // before the closing quote fails in the last branch.
        while (!Take("\"")) {
            if (Take("\\x")) {
                const auto byte = HexByte();
                if (!byte) {
                    return std::nullopt;
                }
                text += static_cast<char>(*byte);
            } else if (!rest_.empty() && rest_[0] >= 0x20 && rest_[0] <= 0x7E && rest_[0] != '\\') {
                text += rest_[0];
                rest_.remove_prefix(1);
            } else {
                return std::nullopt;
            }
        }
        return text;
    }

    // Hex digit pairs up to the end of the line.
    std::optional<std::vector<std::uint8_t>> HexBytes() {
        std::vector<std::uint8_t> bytes;
        // The newline stays for ParsedLine to take. An odd digit fails: in "abc" the last pair
        // would be "c" and the newline.
        while (!rest_.empty() && rest_[0] != '\n') {
            const auto byte = HexByte();
            if (!byte) {
                return std::nullopt;
            }
            bytes.push_back(*byte);
        }
        return bytes;
    }

private:
    std::optional<std::uint8_t> HexByte() {
        std::uint8_t byte = 0;
        // The size test comes first so that both characters lie inside the text. Comparing the end
        // pointer demands two digits: on "4g" the conversion stops after the 4.
        if (rest_.size() < 2 ||
            std::from_chars(rest_.data(), rest_.data() + 2, byte, 16).ptr != rest_.data() + 2) {
            return std::nullopt;
        }
        rest_.remove_prefix(2);
        return byte;
    }

    // The part not yet consumed. It is a view of the caller's text, which must outlive the parser.
    std::string_view rest_;
};

std::optional<std::vector<std::uint8_t>> ParsedData(KeyFileParser& parser, DWORD type) {
    if (type == REG_SZ) {
        const auto text = parser.QuotedText();
        if (!text) {
            return std::nullopt;
        }
        // The bytes are kept just as quoted; no terminating zero is added.
        return std::vector<std::uint8_t>(text->begin(), text->end());
    }
    if (type == REG_DWORD) {
        const auto number = parser.Number();
        if (!number) {
            return std::nullopt;
        }
        return LittleEndianBytes(*number);
    }
    return parser.HexBytes();
}

// Reads the type before the data because the type says how to read it. In 4 "Left" 12 the parser
// takes 4, a blank, the name, a blank, the number and the newline.
std::optional<RegistryValue> ParsedLine(KeyFileParser& parser) {
    RegistryValue value;
    const auto type = parser.Number();
    if (!type || !parser.Take(" ")) {
        return std::nullopt;
    }
    value.type = *type;
    auto name = parser.QuotedText();
    if (!name || !parser.Take(" ")) {
        return std::nullopt;
    }
    value.name = std::move(*name);
    auto data = ParsedData(parser, value.type);
    if (!data || !parser.Take("\n")) {
        return std::nullopt;
    }
    value.data = std::move(*data);
    return value;
}

} // namespace

std::optional<std::vector<RegistryValue>> ParseKeyFile(std::string_view text) {
    KeyFileParser parser(text);
    if (!parser.Take(kHeader)) {
        return std::nullopt;
    }
    std::vector<RegistryValue> values;
    std::unordered_set<std::string> names;
    while (!parser.AtEnd()) {
        auto value = ParsedLine(parser);
        // The null test must come before value->name is read. Insertion reports false for a name
        // already seen, and folding makes "Left" and "LEFT" the same name.
        if (!value || !names.insert(FoldedRegistryName(value->name)).second) {
            return std::nullopt;
        }
        values.push_back(std::move(*value));
    }
    return values;
}

} // namespace win
