#pragma once

#include "platform/win/Types.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The per-user registry: a tree of keys, each holding named, typed values, kept in a folder of
// its own below the user's configuration folder.
//
// Layout: HKEY_CURRENT_USER is the store folder; every key below it is a sub-folder whose name is
// the key name made safe (see RegistryNames.h), and a key's values live in one file inside its
// folder (see RegistryKeyFile.h, RegistryKeyFolder.h).
//
// An open key is held in memory: its file is read once, at the first use, and every handle to
// the key shares the values. Changes are written back whole, in one atomic replacement of the
// file, when the last handle to the key is closed or the key is flushed, so any number of
// changes between two flushes cost one write and a crash leaves the values of one flush or of
// the next, never a mix. Changes to HKEY_CURRENT_USER itself, which is never held open, are
// written at once. A key file that is damaged reads as ERROR_BADDB; the next change starts the
// key afresh and its flush sets the damaged file aside.
//
// Key and value names compare without regard to the case of ASCII letters. Value names keep
// their letters exactly as first written. Functions return ERROR_SUCCESS or an error code and
// never throw. The store is meant for the main thread.
namespace win {

using LONG = std::int32_t;
using HKEY = std::uintptr_t; // 0 is no key

inline constexpr HKEY HKEY_CURRENT_USER = 0x80000001;

// Value types.
inline constexpr DWORD REG_SZ = 1;     // text, stored without a terminating zero
inline constexpr DWORD REG_BINARY = 3; // bytes
inline constexpr DWORD REG_DWORD = 4;  // 32 bits, little-endian, always 4 bytes

// RegCreateKeyEx dispositions.
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Return codes.
inline constexpr LONG ERROR_SUCCESS = 0;
inline constexpr LONG ERROR_FILE_NOT_FOUND = 2; // no such key or value
inline constexpr LONG ERROR_PATH_NOT_FOUND = 3; // no store folder: neither variable is set
inline constexpr LONG ERROR_ACCESS_DENIED = 5;
inline constexpr LONG ERROR_INVALID_HANDLE = 6;
inline constexpr LONG ERROR_OUTOFMEMORY = 14;
inline constexpr LONG ERROR_INVALID_PARAMETER = 87;
inline constexpr LONG ERROR_INVALID_NAME = 123; // a key name the store cannot hold safely
inline constexpr LONG ERROR_NO_MORE_ITEMS = 259;
inline constexpr LONG ERROR_BADDB = 1009; // a key file that does not follow the format
inline constexpr LONG ERROR_CANTREAD = 1012;
inline constexpr LONG ERROR_CANTWRITE = 1013;
inline constexpr LONG ERROR_KEY_DELETED = 1018; // the key of an open handle was deleted

// The store folder: the one set last by SetRegistryRoot, or else
// $XDG_CONFIG_HOME/rudder-calculator/registry (an absolute $XDG_CONFIG_HOME only), or else
// $HOME/.config/rudder-calculator/registry; empty when none of these is available.
std::filesystem::path RegistryRoot();
// Moves the store to `root` (tests use a fresh folder); an empty path returns to the default.
// Keys opened before stay where they were.
void SetRegistryRoot(const std::filesystem::path& root);

// Opens `subKey` ("\"-separated levels) below `key`, creating the missing levels. An empty
// `subKey` opens `key` again. `disposition`, when given, receives REG_CREATED_NEW_KEY or
// REG_OPENED_EXISTING_KEY.
LONG RegCreateKeyEx(HKEY key, const std::string& subKey, HKEY* result,
                    DWORD* disposition = nullptr);
// As RegCreateKeyEx, but fails with ERROR_FILE_NOT_FOUND where a level is missing.
LONG RegOpenKeyEx(HKEY key, const std::string& subKey, HKEY* result);
// Closes the handle; closing the last handle to a key writes its changes, and a failure to
// write them is returned.
LONG RegCloseKey(HKEY key);
// Writes the key's changes now, if it has any.
LONG RegFlushKey(HKEY key);

// Sets a value, replacing one of that name whatever its type. A REG_DWORD takes exactly 4 bytes.
LONG RegSetValueEx(HKEY key, const std::string& valueName, DWORD type,
                   const std::vector<std::uint8_t>& data);
// Reads a value's type and bytes; either output may be null (an existence or type query).
LONG RegQueryValueEx(HKEY key, const std::string& valueName, DWORD* type,
                     std::vector<std::uint8_t>* data);
// The name and type of the key's value at `index`, in the order the values were first set;
// ERROR_NO_MORE_ITEMS past the last one.
LONG RegEnumValue(HKEY key, DWORD index, std::string& valueName, DWORD* type = nullptr);
LONG RegDeleteValue(HKEY key, const std::string& valueName);
// Deletes `subKey` below `key` with all its values and sub-keys, in one step: it is gone whole or
// not at all. `subKey` must not be empty.
LONG RegDeleteTree(HKEY key, const std::string& subKey);

// A short English description of a return code, for error messages.
std::string RegErrorText(LONG code);

} // namespace win
