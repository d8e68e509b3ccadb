/*
 * Wraps the registry calls in an object that holds a root key and at most one open key. OpenKey()
 * selects the key that the value methods then work on; the typed readers and writers convert to
 * and from bytes and go through ReadData() and WriteData(). OpenKey() answers any failure with
 * false, whereas the other methods raise ERegistryException, apart from those that report a
 * missing item as an ordinary result. The open key is owned here and closed when it is replaced,
 * when the root changes and on destruction.
 */
#include "platform/classes/TRegistry.h"

#include "platform/win/LittleEndian.h"

#include <bit>

namespace {

std::string Quoted(const std::string& name) {
    return "\"" + name + "\"";
}

std::string Reason(win::LONG code) {
    return ": " + win::RegErrorText(code);
}

} // namespace

TRegistry::~TRegistry() {
    CloseKey();
}

void TRegistry::SetRootKey(win::HKEY rootKey) {
    // The open key lies under the old root. Closing it makes the next relative name start from the
    // new one.
    CloseKey();
    FRootKey = rootKey;
}

win::HKEY TRegistry::BaseKey(const std::string& key) const {
    // With a key open, \Other is looked up under the root and Other under the open key. With none
    // open, both start at the root.
    return FCurrentKey == 0 || key.starts_with('\\') ? FRootKey : FCurrentKey;
}

std::string TRegistry::RelativeName(const std::string& key) {
    // The leading backslash has done its work in BaseKey(), so it is dropped from the name passed
    // on: \A\B becomes A\B.
    return key.starts_with('\\') ? key.substr(1) : key;
}

bool TRegistry::OpenKey(const std::string& key, bool canCreate) {
    win::HKEY opened = 0;
    const win::LONG result = canCreate
                                 ? win::RegCreateKeyEx(BaseKey(key), RelativeName(key), &opened)
                                 : win::RegOpenKeyEx(BaseKey(key), RelativeName(key), &opened);
    if (result != win::ERROR_SUCCESS) {
        return false;
    }
    // Closed only after the new key is open: a relative name needs the current key as its base,
    // and a failed open leaves that key in use.
    CloseKey();
    FCurrentKey = opened;
    return true;
}

void TRegistry::CloseKey() {
    if (FCurrentKey != 0) {
        win::RegCloseKey(FCurrentKey);
        // Zero marks that no key is open, which makes a second call do nothing and sends BaseKey()
        // back to the root.
        FCurrentKey = 0;
    }
}

std::vector<std::uint8_t> TRegistry::ReadData(const std::string& name, win::DWORD type,
                                              std::size_t size) const {
    win::DWORD storedType = 0;
    std::vector<std::uint8_t> data;
    if (const win::LONG result = win::RegQueryValueEx(FCurrentKey, name, &storedType, &data);
        result != win::ERROR_SUCCESS) {
        throw ERegistryException("Failed to get data for " + Quoted(name) + Reason(result));
    }
    // A size of 0 accepts any length, as strings and binary data need. Integers ask for 4 bytes
    // and floats for 8, so a value of the wrong length is refused before it is decoded.
    if (storedType != type || (size != 0 && data.size() != size)) {
        throw ERegistryException("Invalid data type for " + Quoted(name));
    }
    return data;
}

void TRegistry::WriteData(const std::string& name, win::DWORD type,
                          const std::vector<std::uint8_t>& data) {
    if (const win::LONG result = win::RegSetValueEx(FCurrentKey, name, type, data);
        result != win::ERROR_SUCCESS) {
        throw ERegistryException("Failed to set data for " + Quoted(name) + Reason(result));
    }
}

bool TRegistry::QueryType(const std::string& name, win::DWORD& type) const {
    // Only the type is wanted, so no buffer is passed for the data.
    const win::LONG result = win::RegQueryValueEx(FCurrentKey, name, &type, nullptr);
    // A missing value is an ordinary answer here, whereas ReadData() raises for it.
    if (result == win::ERROR_FILE_NOT_FOUND) {
        return false;
    }
    if (result != win::ERROR_SUCCESS) {
        throw ERegistryException("Failed to get data for " + Quoted(name) + Reason(result));
    }
    return true;
}

std::string TRegistry::ReadString(const std::string& name) const {
    const auto data = ReadData(name, win::REG_SZ);
    // The bytes become the string unchanged, matching WriteString(), which adds no terminator.
    return std::string(data.begin(), data.end());
}

void TRegistry::WriteString(const std::string& name, const std::string& value) {
    WriteData(name, win::REG_SZ, std::vector<std::uint8_t>(value.begin(), value.end()));
}

int TRegistry::ReadInteger(const std::string& name) const {
    // Both directions pass through the unsigned DWORD, so negative numbers survive: -1 is stored
    // as FF FF FF FF and comes back as -1.
    return static_cast<int>(
        win::FromLittleEndian<win::DWORD>(ReadData(name, win::REG_DWORD, sizeof(win::DWORD))));
}

void TRegistry::WriteInteger(const std::string& name, int value) {
    WriteData(name, win::REG_DWORD, win::LittleEndianBytes(static_cast<win::DWORD>(value)));
}

double TRegistry::ReadFloat(const std::string& name) const {
    // The 64 bits are reinterpreted, not converted, so no precision is lost. 1.0 is stored as 00
    // 00 00 00 00 00 F0 3F.
    return std::bit_cast<double>(
        win::FromLittleEndian<std::uint64_t>(ReadData(name, win::REG_BINARY, sizeof(double))));
}

void TRegistry::WriteFloat(const std::string& name, double value) {
    // Floats share the binary type, so GetDataType() reports rdBinary for them and
    // ReadBinaryData() returns their 8 bytes.
    WriteData(name, win::REG_BINARY, win::LittleEndianBytes(std::bit_cast<std::uint64_t>(value)));
}

std::vector<std::uint8_t> TRegistry::ReadBinaryData(const std::string& name) const {
    return ReadData(name, win::REG_BINARY);
}

void TRegistry::WriteBinaryData(const std::string& name, const std::vector<std::uint8_t>& value) {
    WriteData(name, win::REG_BINARY, value);
}

bool TRegistry::ValueExists(const std::string& name) const {
    win::DWORD type = 0;
    return QueryType(name, type);
}

TRegDataType TRegistry::GetDataType(const std::string& name) const {
    win::DWORD type = 0;
    if (!QueryType(name, type)) {
        // rdUnknown stands for a missing value as well as for a type not listed below;
        // ValueExists() tells the two apart.
        return TRegDataType::rdUnknown;
    }
    switch (type) {
    case win::REG_SZ:
        return TRegDataType::rdString;
    case win::REG_DWORD:
        return TRegDataType::rdInteger;
    case win::REG_BINARY:
        return TRegDataType::rdBinary;
    default:
        return TRegDataType::rdUnknown;
    }
}

std::vector<std::string> TRegistry::GetValueNames() const {
    std::vector<std::string> names;
    // The count is not asked for in advance: the index rises until the registry reports no more
    // items, and a key without values gives an empty list.
    for (win::DWORD index = 0;; ++index) {
        std::string name;
        const win::LONG result = win::RegEnumValue(FCurrentKey, index, name);
        if (result == win::ERROR_NO_MORE_ITEMS) {
            return names;
        }
        if (result != win::ERROR_SUCCESS) {
            throw ERegistryException("Failed to list the values of the key" + Reason(result));
        }
        names.push_back(std::move(name));
    }
}

bool TRegistry::DeleteValue(const std::string& name) {
    const win::LONG result = win::RegDeleteValue(FCurrentKey, name);
    if (result == win::ERROR_FILE_NOT_FOUND) {
        return false;
    }
    if (result != win::ERROR_SUCCESS) {
        throw ERegistryException("Failed to delete value " + Quoted(name) + Reason(result));
    }
    return true;
}

bool TRegistry::DeleteKey(const std::string& key) {
    // Subkeys go together with the key. The name is resolved as in OpenKey(), from the open key
    // unless it starts with a backslash.
    const win::LONG result = win::RegDeleteTree(BaseKey(key), RelativeName(key));
    if (result == win::ERROR_FILE_NOT_FOUND) {
        return false;
    }
    if (result != win::ERROR_SUCCESS) {
        throw ERegistryException("Failed to delete key " + Quoted(key) + Reason(result));
    }
    return true;
}
