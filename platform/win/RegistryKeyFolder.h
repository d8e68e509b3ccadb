#pragma once

#include "platform/win/FileDescriptor.h"
#include "platform/win/Registry.h"
#include "platform/win/RegistryKeyFile.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace win {

// The largest key file the store reads; a larger one is taken for damaged without being read.
inline constexpr std::size_t kMaxKeyFileSize = std::size_t{16} << 20;
// Where a damaged key file is set aside in its folder; a later one replaces an earlier one.
inline constexpr char kDamagedKeyFileName[] = "values.key.damaged";

// Which file a damaged key file was, so that only that file is ever set aside.
struct KeyFileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
};

// What reading a key's file found.
struct KeyFileContents {
    LONG result = ERROR_SUCCESS; // a failure to read; then nothing else counts
    bool damaged = false;        // not a key file: not regular, too large, or not in the format
    KeyFileIdentity identity;    // of the damaged file
    std::vector<RegistryValue> values;
};

// One folder of the store, held open by its descriptor.
//
// Every level below the store's root is opened relative to its parent and never through a
// symbolic link, so no renamed or linked level can lead a read or write out of the store.
// Writes replace the key file whole: under a lock on the folder, so that writers in other
// processes take turns, the values go to a temporary file that is flushed to the disk and
// renamed over the old file. A kill at any moment therefore leaves the old or the new values,
// and the temporary files of killed writers are removed by the next write.
class RegistryKeyFolder {
public:
    RegistryKeyFolder() = default;

    // The store's root folder, created when `create` is set; the path up to it is the user's
    // and is followed as it stands.
    static LONG OpenRoot(const std::filesystem::path& root, bool create, RegistryKeyFolder& folder);

    // The sub-folder `name` (one level, already made safe), created when missing and `create`
    // is set; `created` tells whether it was. A symbolic link or a file in its place is refused
    // with ERROR_ACCESS_DENIED.
    LONG OpenChild(const std::string& name, bool create, RegistryKeyFolder& child,
                   bool* created = nullptr) const;

    // Removes the sub-folder `name` with everything below it: it is first renamed out of the
    // way in one step, so that it is gone whole even if the removal stops half-way.
    LONG RemoveChild(const std::string& name) const;

    KeyFileContents ReadKeyFile() const;

    // Replaces the key file by one holding `values`. With `damaged` given, that damaged file
    // (when it is still the key file) is first set aside as kDamagedKeyFileName, and standard
    // error says so in one line naming both files.
    LONG WriteKeyFile(const std::vector<RegistryValue>& values,
                      const KeyFileIdentity* damaged) const;

    const std::filesystem::path& Path() const { return path_; }

private:
    RegistryKeyFolder(FileDescriptor fd, std::filesystem::path path)
        : fd_(std::move(fd)), path_(std::move(path)) {}

    void RemoveStaleTemporaries() const;
    void SetAside(const KeyFileIdentity& damaged) const;

    FileDescriptor fd_;
    std::filesystem::path path_; // for messages only: every access goes through fd_
};

// For tests of a crash: the next `writes` key file writes stop just before their rename, leave
// their flushed temporary file behind as a kill would, and fail with ERROR_CANTWRITE.
void FailNextKeyFileRename(int writes = 1);

// The store's return code for a failed system call's errno: ERROR_ACCESS_DENIED for a lack of
// permission, else `fallback`.
LONG RegistryErrorFromErrno(int error, LONG fallback);

} // namespace win
