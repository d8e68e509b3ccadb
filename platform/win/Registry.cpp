#include "platform/win/Registry.h"

#include "platform/win/RegistryKeyFile.h"
#include "platform/win/RegistryNames.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <stdlib.h> // mkdtemp
#include <string>
#include <system_error>

namespace win {
namespace {

namespace fs = std::filesystem;

// Deleted trees are first renamed to such a folder next to them, which no key name can match.
constexpr char kDeletedPattern[] = ".deleted.XXXXXX";

struct Store {
    fs::path root; // empty: the default from the environment
    std::map<HKEY, fs::path> openKeys;
    HKEY nextHandle = 0x1000;
};

Store& TheStore() {
    static Store store;
    return store;
}

fs::path DefaultRoot() {
    fs::path config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && fs::path(xdg).is_absolute()) {
        config = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        config = fs::path(home) / ".config";
    } else {
        return {};
    }
    return config / "rudder-calculator" / "registry";
}

// The folder of an open key. The root folder is made by the first write; the folder of any
// other handle must still exist.
LONG KeyFolder(HKEY key, fs::path& folder) {
    if (key == HKEY_CURRENT_USER) {
        folder = RegistryRoot();
        return folder.empty() ? ERROR_PATH_NOT_FOUND : ERROR_SUCCESS;
    }
    const auto& openKeys = TheStore().openKeys;
    const auto found = openKeys.find(key);
    if (found == openKeys.end()) {
        return ERROR_INVALID_HANDLE;
    }
    folder = found->second;
    std::error_code error;
    return fs::is_directory(folder, error) ? ERROR_SUCCESS : ERROR_KEY_DELETED;
}

// The folder of `subKey` below `key`, which need not exist.
LONG SubKeyFolder(HKEY key, const std::string& subKey, fs::path& folder) {
    const auto levels = KeyFolderNames(subKey);
    if (!levels) {
        return ERROR_INVALID_NAME;
    }
    if (const LONG result = KeyFolder(key, folder); result != ERROR_SUCCESS) {
        return result;
    }
    for (const std::string& level : *levels) {
        folder /= level;
    }
    return ERROR_SUCCESS;
}

// As SubKeyFolder, but ERROR_FILE_NOT_FOUND when the key does not exist.
LONG ExistingSubKeyFolder(HKEY key, const std::string& subKey, fs::path& folder) {
    if (const LONG result = SubKeyFolder(key, subKey, folder); result != ERROR_SUCCESS) {
        return result;
    }
    std::error_code error;
    return fs::is_directory(folder, error) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

HKEY NewHandle(const fs::path& folder) {
    Store& store = TheStore();
    const HKEY handle = store.nextHandle++;
    store.openKeys.emplace(handle, folder);
    return handle;
}

// A key's values as its file holds them, and where to write them back.
struct KeyValues {
    fs::path folder;
    std::vector<RegistryValue> values;

    LONG Read(HKEY key) {
        const LONG result = KeyFolder(key, folder);
        return result == ERROR_SUCCESS ? ReadKeyFile(folder, values) : result;
    }

    // Reads the key and finds the value named `name` in it.
    LONG ReadValue(HKEY key, const std::string& name, std::vector<RegistryValue>::iterator& found) {
        if (const LONG result = Read(key); result != ERROR_SUCCESS) {
            return result;
        }
        found = std::ranges::find_if(
            values, [&](const RegistryValue& value) { return SameRegistryName(value.name, name); });
        return found == values.end() ? ERROR_FILE_NOT_FOUND : ERROR_SUCCESS;
    }
};

} // namespace

fs::path RegistryRoot() {
    const fs::path& root = TheStore().root;
    return root.empty() ? DefaultRoot() : root;
}

void SetRegistryRoot(const fs::path& root) {
    TheStore().root = root;
}

LONG RegCreateKeyEx(HKEY key, const std::string& subKey, HKEY* result, DWORD* disposition) {
    if (!result) {
        return ERROR_INVALID_PARAMETER;
    }
    fs::path folder;
    if (const LONG found = SubKeyFolder(key, subKey, folder); found != ERROR_SUCCESS) {
        return found;
    }
    std::error_code error;
    const bool created = fs::create_directories(folder, error);
    if (error) {
        return RegistryErrorFromErrno(error.value(), ERROR_CANTWRITE);
    }
    if (disposition) {
        *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    }
    *result = NewHandle(folder);
    return ERROR_SUCCESS;
}

LONG RegOpenKeyEx(HKEY key, const std::string& subKey, HKEY* result) {
    if (!result) {
        return ERROR_INVALID_PARAMETER;
    }
    fs::path folder;
    if (const LONG found = ExistingSubKeyFolder(key, subKey, folder); found != ERROR_SUCCESS) {
        return found;
    }
    *result = NewHandle(folder);
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key) {
    if (key == HKEY_CURRENT_USER) {
        return ERROR_SUCCESS;
    }
    return TheStore().openKeys.erase(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegSetValueEx(HKEY key, const std::string& valueName, DWORD type,
                   const std::vector<std::uint8_t>& data) {
    if (type == REG_DWORD && data.size() != sizeof(DWORD)) {
        return ERROR_INVALID_PARAMETER;
    }
    KeyValues stored;
    std::vector<RegistryValue>::iterator found;
    const LONG read = stored.ReadValue(key, valueName, found);
    if (read == ERROR_SUCCESS) {
        found->type = type;
        found->data = data;
    } else if (read == ERROR_FILE_NOT_FOUND) {
        stored.values.push_back({valueName, type, data});
    } else {
        return read;
    }
    std::error_code error;
    fs::create_directories(stored.folder, error); // the root folder, on the first write
    if (error) {
        return RegistryErrorFromErrno(error.value(), ERROR_CANTWRITE);
    }
    return WriteKeyFile(stored.folder, stored.values);
}

LONG RegQueryValueEx(HKEY key, const std::string& valueName, DWORD* type,
                     std::vector<std::uint8_t>* data) {
    KeyValues stored;
    std::vector<RegistryValue>::iterator found;
    if (const LONG read = stored.ReadValue(key, valueName, found); read != ERROR_SUCCESS) {
        return read;
    }
    if (type) {
        *type = found->type;
    }
    if (data) {
        *data = found->data;
    }
    return ERROR_SUCCESS;
}

LONG RegEnumValue(HKEY key, DWORD index, std::string& valueName, DWORD* type) {
    KeyValues stored;
    if (const LONG read = stored.Read(key); read != ERROR_SUCCESS) {
        return read;
    }
    if (index >= stored.values.size()) {
        return ERROR_NO_MORE_ITEMS;
    }
    valueName = stored.values[index].name;
    if (type) {
        *type = stored.values[index].type;
    }
    return ERROR_SUCCESS;
}

LONG RegDeleteValue(HKEY key, const std::string& valueName) {
    KeyValues stored;
    std::vector<RegistryValue>::iterator found;
    if (const LONG read = stored.ReadValue(key, valueName, found); read != ERROR_SUCCESS) {
        return read;
    }
    stored.values.erase(found);
    return WriteKeyFile(stored.folder, stored.values);
}

LONG RegDeleteTree(HKEY key, const std::string& subKey) {
    if (subKey.empty()) {
        return ERROR_INVALID_PARAMETER;
    }
    fs::path folder;
    if (const LONG found = ExistingSubKeyFolder(key, subKey, folder); found != ERROR_SUCCESS) {
        return found;
    }
    // One rename takes the whole tree out of the store; removing it afterwards may stop half-way
    // without harm, since nothing reads the renamed folder.
    std::string deleted = (folder.parent_path() / kDeletedPattern).string();
    if (!::mkdtemp(deleted.data())) {
        return RegistryErrorFromErrno(errno, ERROR_CANTWRITE);
    }
    std::error_code error;
    fs::rename(folder, deleted, error);
    if (error) {
        std::error_code ignored;
        fs::remove(deleted, ignored);
        return RegistryErrorFromErrno(error.value(), ERROR_CANTWRITE);
    }
    fs::remove_all(deleted, error);
    return ERROR_SUCCESS;
}

std::string RegErrorText(LONG code) {
    switch (code) {
    case ERROR_SUCCESS:
        return "done";
    case ERROR_FILE_NOT_FOUND:
        return "no such key or value";
    case ERROR_PATH_NOT_FOUND:
        return "no folder for the registry (neither XDG_CONFIG_HOME nor HOME is set)";
    case ERROR_ACCESS_DENIED:
        return "access denied";
    case ERROR_INVALID_HANDLE:
        return "the key is not open";
    case ERROR_INVALID_PARAMETER:
        return "invalid parameter";
    case ERROR_INVALID_NAME:
        return "invalid key name";
    case ERROR_NO_MORE_ITEMS:
        return "no more values";
    case ERROR_BADDB:
        return "the key's stored file is corrupt";
    case ERROR_CANTREAD:
        return "the key's stored file cannot be read";
    case ERROR_CANTWRITE:
        return "the key's stored file cannot be written";
    case ERROR_KEY_DELETED:
        return "the key has been deleted";
    default:
        return "error " + std::to_string(code);
    }
}

} // namespace win
