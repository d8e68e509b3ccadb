#include "platform/win/RegistryKeyFile.h"

#include "platform/win/LittleEndian.h"
#include "platform/win/RegistryNames.h"

#include <cerrno>
#include <charconv>
#include <cstdio> // rename
#include <fcntl.h>
#include <optional>
#include <string_view>
#include <unistd.h>
#include <utility>

namespace win {
namespace {

constexpr std::string_view kHeader = "rudder-registry-key 1\n";
constexpr char kTemporaryPattern[] = ".values.key.XXXXXX";
constexpr char kHexDigits[] = "0123456789abcdef";

bool failNextRename = false;

// Closes the descriptor it owns when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int Get() const { return fd_; }
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

std::string Quoted(std::string_view bytes) {
    std::string text = "\"";
    for (const char c : bytes) {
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

std::string FormattedKeyFile(const std::vector<RegistryValue>& values) {
    std::string text(kHeader);
    for (const RegistryValue& value : values) {
        text += std::to_string(value.type) + ' ' + Quoted(value.name) + ' ' + FormattedData(value) +
                '\n';
    }
    return text;
}

// Reads a key file from front to back; every method fails (nullopt or false) on text that does
// not follow the format.
class KeyFileParser {
public:
    explicit KeyFileParser(std::string_view text) : rest_(text) {}

    bool AtEnd() const { return rest_.empty(); }

    bool Take(std::string_view literal) {
        if (!rest_.starts_with(literal)) {
            return false;
        }
        rest_.remove_prefix(literal.size());
        return true;
    }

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
        if (rest_.size() < 2 ||
            std::from_chars(rest_.data(), rest_.data() + 2, byte, 16).ptr != rest_.data() + 2) {
            return std::nullopt;
        }
        rest_.remove_prefix(2);
        return byte;
    }

    std::string_view rest_;
};

std::optional<std::vector<std::uint8_t>> ParsedData(KeyFileParser& parser, DWORD type) {
    if (type == REG_SZ) {
        const auto text = parser.QuotedText();
        if (!text) {
            return std::nullopt;
        }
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

std::optional<std::vector<RegistryValue>> ParsedKeyFile(std::string_view text) {
    KeyFileParser parser(text);
    if (!parser.Take(kHeader)) {
        return std::nullopt;
    }
    std::vector<RegistryValue> values;
    while (!parser.AtEnd()) {
        auto value = ParsedLine(parser);
        if (!value) {
            return std::nullopt;
        }
        for (const RegistryValue& earlier : values) {
            if (SameRegistryName(earlier.name, value->name)) {
                return std::nullopt;
            }
        }
        values.push_back(std::move(*value));
    }
    return values;
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes a rename in `folder` durable; the new file is complete either way, so a failure here
// only means the rename might be lost to a crash, leaving the old file.
void SyncFolder(const std::filesystem::path& folder) {
    const FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() >= 0) {
        ::fsync(dir.Get());
    }
}

} // namespace

LONG RegistryErrorFromErrno(int error, LONG fallback) {
    return error == EACCES || error == EPERM || error == EROFS ? ERROR_ACCESS_DENIED : fallback;
}

LONG ReadKeyFile(const std::filesystem::path& keyFolder, std::vector<RegistryValue>& values) {
    const FileDescriptor file(::open((keyFolder / kKeyFileName).c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) {
        if (errno == ENOENT) {
            values.clear();
            return ERROR_SUCCESS;
        }
        return RegistryErrorFromErrno(errno, ERROR_CANTREAD);
    }
    std::string text;
    char buffer[4096];
    while (true) {
        const ssize_t count = ::read(file.Get(), buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return ERROR_CANTREAD;
        }
        if (count == 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(count));
    }
    auto parsed = ParsedKeyFile(text);
    if (!parsed) {
        return ERROR_BADDB;
    }
    values = std::move(*parsed);
    return ERROR_SUCCESS;
}

LONG WriteKeyFile(const std::filesystem::path& keyFolder,
                  const std::vector<RegistryValue>& values) {
    std::string temporary = (keyFolder / kTemporaryPattern).string();
    FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (file.Get() < 0) {
        return RegistryErrorFromErrno(errno, ERROR_CANTWRITE);
    }
    if (!WriteAll(file.Get(), FormattedKeyFile(values)) || ::fsync(file.Get()) != 0 ||
        !file.Close()) {
        ::unlink(temporary.c_str());
        return ERROR_CANTWRITE;
    }
    if (failNextRename) {
        failNextRename = false;
        return ERROR_CANTWRITE;
    }
    if (::rename(temporary.c_str(), (keyFolder / kKeyFileName).c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return RegistryErrorFromErrno(error, ERROR_CANTWRITE);
    }
    SyncFolder(keyFolder);
    return ERROR_SUCCESS;
}

void FailNextKeyFileRename() {
    failNextRename = true;
}

} // namespace win
