/*
 * Stores section and identifier pairs as registry values below one key, which the constructor
 * opens and FRegistry keeps open. Reads and writes go through Section, which looks in FSections
 * first and otherwise opens the sub-key with a TRegistry rooted at the adapter's key. Value reads
 * ask without creating and fall back to the default, while writes create the section. Opened
 * sections stay in FSections until EraseSection empties it or the adapter goes, and UpdateFile
 * flushes just those.
 */
#include "platform/classes/TRegistryIniFile.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace {

// Text as an integer: blanks, an optional sign, then decimal digits or hex digits after "$" or
// "0x"; nullopt for anything else and for a number outside the range of int.
std::optional<int> IntegerFromText(std::string_view text) {
    // Text of blanks alone gives npos here; the min turns that into the whole length, so the text
    // becomes empty and is refused below.
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) {
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.starts_with('$')) {
        text.remove_prefix(1);
        base = 16;
    } else if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
        base = 16;
    }
    // Unsigned parsing takes no sign of its own, so "--5" and "$-5" fail here.
    std::uint64_t magnitude = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    // The whole text must be used up, so "12 " and "12a" are refused, as is a prefix without
    // digits such as "$".
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    // The negative range is one larger: "-2147483648" passes with a limit of 2147483648, while
    // "2147483648" does not.
    const std::uint64_t limit =
        static_cast<std::uint64_t>(std::numeric_limits<int>::max()) + (negative ? 1 : 0);
    if (magnitude > limit) {
        return std::nullopt;
    }
    // Negating in 64 bits keeps the lowest int from overflowing; "-$1F" arrives here as 31 and
    // leaves as -31.
    const auto value = static_cast<std::int64_t>(magnitude);
    return static_cast<int>(negative ? -value : value);
}

} // namespace

// An empty name would open HKEY_CURRENT_USER itself: the adapter keeps to a key of its own.
TRegistryIniFile::TRegistryIniFile(const std::string& fileName)
    : FFileName(fileName),
      FOpen(fileName != "" && fileName != "\\" && FRegistry.OpenKey(fileName, true)) {}

void TRegistryIniFile::RootAtAdapterKey(TRegistry& key) const {
    if (!FOpen) {
        throw ERegistryException("Failed to create key \"" + FFileName + "\"");
    }
    // The key borrows FRegistry's open key as its root, so FRegistry must outlive it. FSections is
    // declared after FRegistry and is therefore destroyed first.
    key.SetRootKey(FRegistry.CurrentKey());
}

// A missing section is not remembered, so a later call looks again and finds one created since.
// The pointer returned belongs to FSections and is valid until EraseSection clears it.
TRegistry* TRegistryIniFile::Section(const std::string& section, bool create) const {
    if (const auto found = FSections.find(section); found != FSections.end()) {
        return found->second.get();
    }
    auto key = std::make_unique<TRegistry>();
    RootAtAdapterKey(*key);
    if (!key->OpenKey(section, create)) {
        if (create) {
            throw ERegistryException("Failed to create key \"" + FFileName + "\\" + section + "\"");
        }
        return nullptr;
    }
    return FSections.emplace(section, std::move(key)).first->second.get();
}

bool TRegistryIniFile::SectionExists(const std::string& section) const {
    const TRegistry* key = Section(section, false);
    return key && !key->GetValueNames().empty();
}

bool TRegistryIniFile::ValueExists(const std::string& section, const std::string& ident) const {
    const TRegistry* key = Section(section, false);
    return key && key->ValueExists(ident);
}

std::string TRegistryIniFile::ReadString(const std::string& section, const std::string& ident,
                                         const std::string& defaultValue) const {
    const TRegistry* key = Section(section, false);
    // Asked first because TRegistry::ReadString raises on a missing value instead of giving a
    // default.
    if (!key || !key->ValueExists(ident)) {
        return defaultValue;
    }
    return key->ReadString(ident);
}

void TRegistryIniFile::WriteString(const std::string& section, const std::string& ident,
                                   const std::string& value) {
    Section(section, true)->WriteString(ident, value);
}

int TRegistryIniFile::ReadInteger(const std::string& section, const std::string& ident,
                                  int defaultValue) const {
    const TRegistry* key = Section(section, false);
    if (!key || !key->ValueExists(ident)) {
        return defaultValue;
    }
    // Text is parsed, so the "1" and "0" of WriteBool read back as integers; a value of another
    // type goes to TRegistry::ReadInteger, which raises when it does not fit.
    if (key->GetDataType(ident) == TRegDataType::rdString) {
        return IntegerFromText(key->ReadString(ident)).value_or(defaultValue);
    }
    return key->ReadInteger(ident);
}

void TRegistryIniFile::WriteInteger(const std::string& section, const std::string& ident,
                                    int value) {
    TRegistry* key = Section(section, true);
    // A value someone keeps as text stays text. A damaged section keeps nothing to honour: the
    // write starts it afresh.
    win::DWORD type = 0;
    // Only the type is wanted, so no data buffer is passed. The call is made directly because
    // GetDataType raises when the store fails, whereas here any failure leads to the integer
    // write.
    if (win::RegQueryValueEx(key->CurrentKey(), ident, &type, nullptr) == win::ERROR_SUCCESS &&
        type == win::REG_SZ) {
        key->WriteString(ident, std::to_string(value));
    } else {
        key->WriteInteger(ident, value);
    }
}

bool TRegistryIniFile::ReadBool(const std::string& section, const std::string& ident,
                                bool defaultValue) const {
    return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TRegistryIniFile::WriteBool(const std::string& section, const std::string& ident, bool value) {
    WriteString(section, ident, value ? "1" : "0");
}

double TRegistryIniFile::ReadFloat(const std::string& section, const std::string& ident,
                                   double defaultValue) const {
    const TRegistry* key = Section(section, false);
    if (!key || !key->ValueExists(ident)) {
        return defaultValue;
    }
    return key->ReadFloat(ident);
}

void TRegistryIniFile::WriteFloat(const std::string& section, const std::string& ident,
                                  double value) {
    Section(section, true)->WriteFloat(ident, value);
}

// The order matters: a closed adapter or a failed flush raises before any section is dropped or
// deleted. Clearing FSections closes every section, not just this one, and the others are reopened
// at their next use.
void TRegistryIniFile::EraseSection(const std::string& section) {
    TRegistry key;
    RootAtAdapterKey(key);
    // Sections held open would keep a deleted key, or hide the deletion from a later write.
    UpdateFile();
    FSections.clear();
    key.DeleteKey(section);
}

void TRegistryIniFile::UpdateFile() {
    // The first failure ends the loop, so the sections after it in name order are not flushed by
    // that call.
    for (const auto& [name, key] : FSections) {
        if (const win::LONG result = win::RegFlushKey(key->CurrentKey());
            result != win::ERROR_SUCCESS) {
            throw ERegistryException("Failed to write key \"" + FFileName + "\\" + name +
                                     "\": " + win::RegErrorText(result));
        }
    }
}
