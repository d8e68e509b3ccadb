#pragma once

#include "platform/rtl/Exception.h"
#include "platform/win/Registry.h"

#include <cstdint>
#include <string>
#include <vector>

// A failed registry read or write, or a value of the wrong type; the message names the value or
// the key.
class ERegistryException : public Exception {
    using Exception::Exception;
};

enum class TRegDataType { rdUnknown, rdString, rdInteger, rdBinary };

// One open key of the registry at a time, below a root key.
//
// Key names are relative to the current key while one is open, and to the root key when none
// is or when they start with "\". Reads and writes of values raise ERegistryException on any
// failure; the queries (ValueExists, GetDataType, GetValueNames, DeleteValue, DeleteKey) answer
// for a missing value or key and raise only when the store fails, so a damaged store is never
// taken for an empty one.
class TRegistry {
public:
    TRegistry() = default;
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;
    ~TRegistry();

    win::HKEY RootKey() const { return FRootKey; }
    // Closes the current key. The root key is not owned: the caller keeps it open.
    void SetRootKey(win::HKEY rootKey);
    win::HKEY CurrentKey() const { return FCurrentKey; }

    // Makes `key` the current key; false when it is missing (and `canCreate` is false) or
    // cannot be opened or created, leaving the current key as it was.
    bool OpenKey(const std::string& key, bool canCreate);
    void CloseKey();

    std::string ReadString(const std::string& name) const;
    void WriteString(const std::string& name, const std::string& value);
    int ReadInteger(const std::string& name) const;
    void WriteInteger(const std::string& name, int value);
    // A REG_BINARY of exactly 8 bytes: a little-endian IEEE 754 double.
    double ReadFloat(const std::string& name) const;
    void WriteFloat(const std::string& name, double value);
    std::vector<std::uint8_t> ReadBinaryData(const std::string& name) const;
    void WriteBinaryData(const std::string& name, const std::vector<std::uint8_t>& value);

    bool ValueExists(const std::string& name) const;
    // rdUnknown for a missing value or a type without a TRegDataType.
    TRegDataType GetDataType(const std::string& name) const;
    std::vector<std::string> GetValueNames() const;
    // Both return false when there was nothing to delete.
    bool DeleteValue(const std::string& name);
    // Deletes `key` with its values and every key below it.
    bool DeleteKey(const std::string& key);

private:
    // The key that `key` is relative to, and `key` without a leading "\".
    win::HKEY BaseKey(const std::string& key) const;
    static std::string RelativeName(const std::string& key);
    // The value's bytes; raises when it is missing, not of `type`, or, where `size` is not 0,
    // not of that size.
    std::vector<std::uint8_t> ReadData(const std::string& name, win::DWORD type,
                                       std::size_t size = 0) const;
    void WriteData(const std::string& name, win::DWORD type, const std::vector<std::uint8_t>& data);
    // The value's type; false when it is missing, raises when the store fails.
    bool QueryType(const std::string& name, win::DWORD& type) const;

    win::HKEY FRootKey = win::HKEY_CURRENT_USER;
    win::HKEY FCurrentKey = 0;
};
