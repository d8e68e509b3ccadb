#include "platform/win/Registry.h"

#include "platform/win/RegistryKeyFolder.h"
#include "platform/win/RegistryNames.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <system_error>
#include <unordered_map>

namespace win {
namespace {

namespace fs = std::filesystem;

// A key as this process holds it: its values are read from its file at the first use and
// written back whole when the last handle to it is closed or the key is flushed. Every handle
// to the same key shares one of these, so all of them see each change at once.
struct OpenKey {
    RegistryKeyFolder folder;
    std::string id; // the folder's path below the root in force when it was opened
    int handles = 0;
    bool loaded = false;
    bool damaged = false;  // the file is no key file: reads fail, the next write starts afresh
    bool setAside = false; // the damaged file is set aside by the next write of the file
    KeyFileIdentity damagedFile;
    bool dirty = false;
    bool deleted = false;
    std::vector<RegistryValue> values;
    std::unordered_map<std::string, std::size_t> index; // folded name -> position in values

    void Index() {
        index.clear();
        for (std::size_t i = 0; i < values.size(); ++i) {
            index.emplace(FoldedRegistryName(values[i].name), i);
        }
    }

    // Reads the file at the first use; a read that failed is tried again at the next use.
    LONG Load() {
        if (deleted) {
            return ERROR_KEY_DELETED;
        }
        if (loaded) {
            return ERROR_SUCCESS;
        }
        KeyFileContents contents = folder.ReadKeyFile();
        if (contents.result != ERROR_SUCCESS) {
            return contents.result;
        }
        loaded = true;
        damaged = contents.damaged;
        damagedFile = contents.identity;
        values = std::move(contents.values);
        Index();
        return ERROR_SUCCESS;
    }

    LONG LoadReadable() {
        const LONG result = Load();
        return result == ERROR_SUCCESS && damaged ? ERROR_BADDB : result;
    }

    // The position of the value named `name`, if there is one.
    std::optional<std::size_t> Find(const std::string& name) const {
        const auto found = index.find(FoldedRegistryName(name));
        return found == index.end() ? std::nullopt : std::optional(found->second);
    }

    // The position of the value named `name` in a readable key.
    LONG FindReadable(const std::string& name, std::size_t& position) {
        if (const LONG result = LoadReadable(); result != ERROR_SUCCESS) {
            return result;
        }
        const auto found = Find(name);
        if (!found) {
            return ERROR_FILE_NOT_FOUND;
        }
        position = *found;
        return ERROR_SUCCESS;
    }

    // Ready for a change: a damaged file's values are given up for a fresh record.
    LONG LoadWritable() {
        if (const LONG result = Load(); result != ERROR_SUCCESS) {
            return result;
        }
        if (damaged) {
            damaged = false;
            setAside = true;
            values.clear();
            index.clear();
        }
        return ERROR_SUCCESS;
    }

    LONG Flush() {
        if (deleted || !dirty) {
            return ERROR_SUCCESS;
        }
        const LONG result = folder.WriteKeyFile(values, setAside ? &damagedFile : nullptr);
        if (result == ERROR_SUCCESS) {
            dirty = false;
            setAside = false;
        }
        return result;
    }
};

using KeyPointer = std::shared_ptr<OpenKey>;

struct Store {
    fs::path root; // empty: the default from the environment
    std::map<HKEY, KeyPointer> handles;
    std::map<std::string, KeyPointer> keys; // the keys with open handles, by id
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

// Runs `call`, turning what the store's own code may throw (no memory, a failed file system
// call) into a return code: nothing but a code leaves the store.
template <typename Call> LONG Guarded(Call call) {
    try {
        return call();
    } catch (const std::bad_alloc&) {
        return ERROR_OUTOFMEMORY;
    } catch (const std::system_error& error) {
        return RegistryErrorFromErrno(error.code().value(), ERROR_CANTWRITE);
    }
}

// One more user of the key at `folder`: the one already held in memory, or a new one.
KeyPointer Acquire(RegistryKeyFolder folder, const std::string& id) {
    Store& store = TheStore();
    KeyPointer& key = store.keys[id];
    if (!key) {
        key = std::make_shared<OpenKey>();
        key->folder = std::move(folder);
        key->id = id;
    }
    ++key->handles;
    return key;
}

// One user fewer; the last one writes the key's changes and lets the key go.
LONG Release(const KeyPointer& key) {
    if (--key->handles > 0) {
        return ERROR_SUCCESS;
    }
    const LONG result = key->Flush();
    Store& store = TheStore();
    if (const auto found = store.keys.find(key->id);
        found != store.keys.end() && found->second == key) {
        store.keys.erase(found);
    }
    return result;
}

// The root key, used for one call: HKEY_CURRENT_USER is never held open.
LONG AcquireRoot(bool create, KeyPointer& key) {
    const fs::path root = RegistryRoot();
    if (root.empty()) {
        return ERROR_PATH_NOT_FOUND;
    }
    if (TheStore().keys.contains(root.string())) {
        key = Acquire({}, root.string());
        return ERROR_SUCCESS;
    }
    RegistryKeyFolder folder;
    if (const LONG result = RegistryKeyFolder::OpenRoot(root, create, folder);
        result != ERROR_SUCCESS) {
        return result;
    }
    key = Acquire(std::move(folder), root.string());
    return ERROR_SUCCESS;
}

// The key of a handle for the length of one call, released by the caller.
LONG AcquireHandle(HKEY handle, bool create, KeyPointer& key) {
    if (handle == HKEY_CURRENT_USER) {
        return AcquireRoot(create, key);
    }
    const auto& handles = TheStore().handles;
    const auto found = handles.find(handle);
    if (found == handles.end()) {
        return ERROR_INVALID_HANDLE;
    }
    if (found->second->deleted) {
        return ERROR_KEY_DELETED;
    }
    key = found->second;
    ++key->handles;
    return ERROR_SUCCESS;
}

// Runs `call` on the key of `handle`; writes to HKEY_CURRENT_USER reach the file before it
// returns, since no handle holds that key.
template <typename Call> LONG WithKey(HKEY handle, bool create, Call call) {
    return Guarded([&] {
        KeyPointer key;
        if (const LONG result = AcquireHandle(handle, create, key); result != ERROR_SUCCESS) {
            return result;
        }
        const LONG result = call(*key);
        const LONG released = Release(key);
        return result != ERROR_SUCCESS ? result : released;
    });
}

// Opens (creating when `create` is set) the key `subKey` below `handle` as a new handle.
LONG OpenSubKey(HKEY handle, const std::string& subKey, bool create, HKEY* result,
                DWORD* disposition) {
    if (!result) {
        return ERROR_INVALID_PARAMETER;
    }
    const auto levels = KeyFolderNames(subKey);
    if (!levels) {
        return ERROR_INVALID_NAME;
    }
    return WithKey(handle, create, [&](OpenKey& base) {
        std::string id = base.id;
        for (const std::string& level : *levels) {
            id += '/' + level;
        }
        Store& store = TheStore();
        bool created = false;
        KeyPointer opened;
        // A key held already (the base itself for an empty sub-key) is shared, not read again.
        if (store.keys.contains(id)) {
            opened = Acquire({}, id);
        } else {
            RegistryKeyFolder folder;
            const RegistryKeyFolder* parent = &base.folder;
            for (const std::string& level : *levels) {
                RegistryKeyFolder child;
                if (const LONG open = parent->OpenChild(level, create, child, &created);
                    open != ERROR_SUCCESS) {
                    return open;
                }
                folder = std::move(child);
                parent = &folder;
            }
            opened = Acquire(std::move(folder), id);
        }
        const HKEY newHandle = store.nextHandle++;
        store.handles.emplace(newHandle, std::move(opened));
        if (disposition) {
            *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
        }
        *result = newHandle;
        return ERROR_SUCCESS;
    });
}

// Marks the key `id` and every key below it deleted, for every handle that holds one.
void ForgetDeletedKeys(const std::string& id) {
    auto& keys = TheStore().keys;
    for (auto it = keys.begin(); it != keys.end();) {
        if (it->first == id || it->first.starts_with(id + '/')) {
            it->second->deleted = true;
            it->second->dirty = false;
            it = keys.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace

fs::path RegistryRoot() {
    const fs::path& root = TheStore().root;
    return root.empty() ? DefaultRoot() : root;
}

void SetRegistryRoot(const fs::path& root) {
    TheStore().root = root;
}

LONG RegCreateKeyEx(HKEY key, const std::string& subKey, HKEY* result, DWORD* disposition) {
    return OpenSubKey(key, subKey, true, result, disposition);
}

LONG RegOpenKeyEx(HKEY key, const std::string& subKey, HKEY* result) {
    return OpenSubKey(key, subKey, false, result, nullptr);
}

LONG RegCloseKey(HKEY key) {
    if (key == HKEY_CURRENT_USER) {
        return ERROR_SUCCESS;
    }
    return Guarded([&] {
        auto& handles = TheStore().handles;
        const auto found = handles.find(key);
        if (found == handles.end()) {
            return ERROR_INVALID_HANDLE;
        }
        const KeyPointer opened = std::move(found->second);
        handles.erase(found);
        return Release(opened);
    });
}

LONG RegFlushKey(HKEY key) {
    return WithKey(key, false, [](OpenKey& opened) { return opened.Flush(); });
}

LONG RegSetValueEx(HKEY key, const std::string& valueName, DWORD type,
                   const std::vector<std::uint8_t>& data) {
    if (type == REG_DWORD && data.size() != sizeof(DWORD)) {
        return ERROR_INVALID_PARAMETER;
    }
    return WithKey(key, true, [&](OpenKey& opened) {
        if (const LONG result = opened.LoadWritable(); result != ERROR_SUCCESS) {
            return result;
        }
        if (const auto found = opened.Find(valueName)) {
            opened.values[*found].type = type;
            opened.values[*found].data = data;
        } else {
            opened.values.push_back({valueName, type, data});
            opened.index.emplace(FoldedRegistryName(valueName), opened.values.size() - 1);
        }
        opened.dirty = true;
        return ERROR_SUCCESS;
    });
}

LONG RegQueryValueEx(HKEY key, const std::string& valueName, DWORD* type,
                     std::vector<std::uint8_t>* data) {
    return WithKey(key, false, [&](OpenKey& opened) {
        std::size_t found = 0;
        if (const LONG result = opened.FindReadable(valueName, found); result != ERROR_SUCCESS) {
            return result;
        }
        if (type) {
            *type = opened.values[found].type;
        }
        if (data) {
            *data = opened.values[found].data;
        }
        return ERROR_SUCCESS;
    });
}

LONG RegEnumValue(HKEY key, DWORD index, std::string& valueName, DWORD* type) {
    return WithKey(key, false, [&](OpenKey& opened) {
        if (const LONG result = opened.LoadReadable(); result != ERROR_SUCCESS) {
            return result;
        }
        if (index >= opened.values.size()) {
            return ERROR_NO_MORE_ITEMS;
        }
        valueName = opened.values[index].name;
        if (type) {
            *type = opened.values[index].type;
        }
        return ERROR_SUCCESS;
    });
}

LONG RegDeleteValue(HKEY key, const std::string& valueName) {
    return WithKey(key, false, [&](OpenKey& opened) {
        std::size_t found = 0;
        if (const LONG result = opened.FindReadable(valueName, found); result != ERROR_SUCCESS) {
            return result;
        }
        opened.values.erase(opened.values.begin() + static_cast<std::ptrdiff_t>(found));
        opened.Index();
        opened.dirty = true;
        return ERROR_SUCCESS;
    });
}

LONG RegDeleteTree(HKEY key, const std::string& subKey) {
    if (subKey.empty()) {
        return ERROR_INVALID_PARAMETER;
    }
    const auto levels = KeyFolderNames(subKey);
    if (!levels) {
        return ERROR_INVALID_NAME;
    }
    return WithKey(key, false, [&](OpenKey& base) {
        RegistryKeyFolder folder;
        const RegistryKeyFolder* parent = &base.folder;
        std::string id = base.id;
        for (std::size_t i = 0; i + 1 < levels->size(); ++i) {
            RegistryKeyFolder child;
            if (const LONG open = parent->OpenChild((*levels)[i], false, child);
                open != ERROR_SUCCESS) {
                return open;
            }
            folder = std::move(child);
            parent = &folder;
            id += '/' + (*levels)[i];
        }
        if (const LONG removed = parent->RemoveChild(levels->back()); removed != ERROR_SUCCESS) {
            return removed;
        }
        ForgetDeletedKeys(id + '/' + levels->back());
        return ERROR_SUCCESS;
    });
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
    case ERROR_OUTOFMEMORY:
        return "not enough memory";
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
