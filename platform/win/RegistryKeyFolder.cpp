#include "platform/win/RegistryKeyFolder.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace win {
namespace {

namespace fs = std::filesystem;

// Temporary files of a write and folders of a deleted tree; no key folder name holds a ".".
constexpr std::string_view kTemporaryPrefix = ".values.key.";
constexpr std::string_view kDeletedPrefix = ".deleted.";

int failingRenames = 0;

// A name of the folder's own that no other writer of this moment uses: the writers of other
// processes hold other process ids, and those of this one count up.
std::string UniqueName(std::string_view prefix) {
    static unsigned counter = 0;
    return std::string(prefix) + std::to_string(::getpid()) + "." + std::to_string(++counter);
}

bool IsTemporary(std::string_view name) {
    return name.starts_with(kTemporaryPrefix);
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

// Reads at most `limit` + 1 bytes, so that a file that grew past the limit shows it.
bool ReadAtMost(int fd, std::size_t limit, std::string& text) {
    char buffer[65536];
    while (text.size() <= limit) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return false;
        }
        if (count == 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(count));
    }
    return true;
}

KeyFileContents Damaged(const struct stat& status) {
    KeyFileContents contents;
    contents.damaged = true;
    contents.identity = {status.st_dev, status.st_ino};
    return contents;
}

KeyFileContents Failed(LONG result) {
    KeyFileContents contents;
    contents.result = result;
    return contents;
}

// Holds an exclusive lock on a folder while it lives; writers in other processes wait. The lock
// is taken on a descriptor of its own: a descriptor a child process inherited would share its
// lock with the parent.
class FolderLock {
public:
    explicit FolderLock(int folder)
        : fd_(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        while (fd_.IsOpen() && ::flock(fd_.Get(), LOCK_EX) != 0 && errno == EINTR) {
        }
    }

private:
    FileDescriptor fd_; // closing it releases the lock
};

// Calls `visit` with the name of every entry of the folder `fd` but "." and "..".
template <typename Visit> void ForEachEntry(int fd, Visit visit) {
    const int copy = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (copy < 0) {
        return;
    }
    DIR* dir = ::fdopendir(copy);
    if (!dir) {
        ::close(copy);
        return;
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            names.emplace_back(name);
        }
    }
    ::closedir(dir);
    for (const std::string& name : names) {
        visit(name);
    }
}

// Removes `name` in the folder `parent`, and everything below it when it is a folder; links
// are removed, never followed.
void RemoveTreeAt(int parent, const std::string& name) {
    const FileDescriptor folder(
        ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.IsOpen()) {
        ::unlinkat(parent, name.c_str(), 0);
        return;
    }
    ForEachEntry(folder.Get(),
                 [&](const std::string& entry) { RemoveTreeAt(folder.Get(), entry); });
    ::unlinkat(parent, name.c_str(), AT_REMOVEDIR);
}

} // namespace

LONG RegistryErrorFromErrno(int error, LONG fallback) {
    return error == EACCES || error == EPERM || error == EROFS ? ERROR_ACCESS_DENIED : fallback;
}

LONG RegistryKeyFolder::OpenRoot(const fs::path& root, bool create, RegistryKeyFolder& folder) {
    if (root.empty()) {
        return ERROR_PATH_NOT_FOUND;
    }
    if (create) {
        std::error_code error;
        fs::create_directories(root, error);
        if (error) {
            return RegistryErrorFromErrno(error.value(), ERROR_CANTWRITE);
        }
    }
    FileDescriptor fd(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.IsOpen()) {
        return errno == ENOENT ? ERROR_FILE_NOT_FOUND
                               : RegistryErrorFromErrno(errno, ERROR_CANTREAD);
    }
    folder = RegistryKeyFolder(std::move(fd), root);
    return ERROR_SUCCESS;
}

LONG RegistryKeyFolder::OpenChild(const std::string& name, bool create, RegistryKeyFolder& child,
                                  bool* created) const {
    constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    bool made = false;
    FileDescriptor fd(::openat(fd_.Get(), name.c_str(), kFlags));
    if (!fd.IsOpen() && errno == ENOENT && create) {
        if (::mkdirat(fd_.Get(), name.c_str(), 0777) == 0) {
            made = true;
        } else if (errno != EEXIST) {
            return RegistryErrorFromErrno(errno, ERROR_CANTWRITE);
        }
        fd = FileDescriptor(::openat(fd_.Get(), name.c_str(), kFlags));
    }
    if (!fd.IsOpen()) {
        if (errno == ENOENT) {
            return ERROR_FILE_NOT_FOUND;
        }
        // A link or a file where a key's folder belongs.
        return errno == ELOOP || errno == ENOTDIR ? ERROR_ACCESS_DENIED
                                                  : RegistryErrorFromErrno(errno, ERROR_CANTREAD);
    }
    if (created) {
        *created = made;
    }
    child = RegistryKeyFolder(std::move(fd), path_ / name);
    return ERROR_SUCCESS;
}

LONG RegistryKeyFolder::RemoveChild(const std::string& name) const {
    std::string deleted;
    do {
        deleted = UniqueName(kDeletedPrefix);
        if (::renameat(fd_.Get(), name.c_str(), fd_.Get(), deleted.c_str()) == 0) {
            RemoveTreeAt(fd_.Get(), deleted);
            return ERROR_SUCCESS;
        }
    } while (errno == EEXIST || errno == ENOTEMPTY);
    return errno == ENOENT ? ERROR_FILE_NOT_FOUND : RegistryErrorFromErrno(errno, ERROR_CANTWRITE);
}

KeyFileContents RegistryKeyFolder::ReadKeyFile() const {
    struct stat status {};
    if (::fstatat(fd_.Get(), kKeyFileName, &status, AT_SYMLINK_NOFOLLOW) != 0) {
        return errno == ENOENT ? KeyFileContents{}
                               : Failed(RegistryErrorFromErrno(errno, ERROR_CANTREAD));
    }
    // Links, pipes and devices are not read at all: they could lead out of the store, block
    // or never end.
    if (!S_ISREG(status.st_mode) || static_cast<std::size_t>(status.st_size) > kMaxKeyFileSize) {
        return Damaged(status);
    }
    const FileDescriptor file(::openat(fd_.Get(), kKeyFileName,
                                       O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.IsOpen()) {
        return errno == ENOENT ? KeyFileContents{}
                               : Failed(RegistryErrorFromErrno(errno, ERROR_CANTREAD));
    }
    // The name may have been given to another file in between.
    if (::fstat(file.Get(), &status) != 0) {
        return Failed(ERROR_CANTREAD);
    }
    if (!S_ISREG(status.st_mode)) {
        return Damaged(status);
    }
    std::string text;
    text.reserve(static_cast<std::size_t>(status.st_size));
    if (!ReadAtMost(file.Get(), kMaxKeyFileSize, text)) {
        return Failed(ERROR_CANTREAD);
    }
    auto values = text.size() > kMaxKeyFileSize ? std::nullopt : ParseKeyFile(text);
    if (!values) {
        return Damaged(status);
    }
    KeyFileContents contents;
    contents.values = std::move(*values);
    return contents;
}

void RegistryKeyFolder::RemoveStaleTemporaries() const {
    // Under the folder's lock no other writer is at work, so every temporary file is left
    // over from one that was killed.
    ForEachEntry(fd_.Get(), [&](const std::string& name) {
        if (IsTemporary(name)) {
            ::unlinkat(fd_.Get(), name.c_str(), 0);
        }
    });
}

void RegistryKeyFolder::SetAside(const KeyFileIdentity& damaged) const {
    struct stat status {};
    // Another process may have written a good file since: that one is replaced as usual.
    if (::fstatat(fd_.Get(), kKeyFileName, &status, AT_SYMLINK_NOFOLLOW) != 0 ||
        status.st_dev != damaged.device || status.st_ino != damaged.inode) {
        return;
    }
    if (::renameat(fd_.Get(), kKeyFileName, fd_.Get(), kDamagedKeyFileName) == 0) {
        std::fprintf(stderr, "registry: %s was damaged; set aside as %s, a fresh one is written\n",
                     (path_ / kKeyFileName).c_str(), (path_ / kDamagedKeyFileName).c_str());
    }
}

LONG RegistryKeyFolder::WriteKeyFile(const std::vector<RegistryValue>& values,
                                     const KeyFileIdentity* damaged) const {
    const FolderLock lock(fd_.Get());
    RemoveStaleTemporaries();
    if (damaged) {
        SetAside(*damaged);
    }
    std::string temporary;
    FileDescriptor file;
    while (!file.IsOpen()) {
        temporary = UniqueName(kTemporaryPrefix);
        file = FileDescriptor(::openat(fd_.Get(), temporary.c_str(),
                                       O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!file.IsOpen() && errno != EEXIST) {
            return RegistryErrorFromErrno(errno, ERROR_CANTWRITE);
        }
    }
    if (!WriteAll(file.Get(), FormatKeyFile(values)) || ::fsync(file.Get()) != 0 || !file.Close()) {
        ::unlinkat(fd_.Get(), temporary.c_str(), 0);
        return ERROR_CANTWRITE;
    }
    if (failingRenames > 0) {
        --failingRenames;
        return ERROR_CANTWRITE;
    }
    if (::renameat(fd_.Get(), temporary.c_str(), fd_.Get(), kKeyFileName) != 0) {
        const int error = errno;
        ::unlinkat(fd_.Get(), temporary.c_str(), 0);
        return RegistryErrorFromErrno(error, ERROR_CANTWRITE);
    }
    // Makes the rename durable; the new file is complete either way, so a failure here only
    // means a crash might bring back the old one.
    ::fsync(fd_.Get());
    return ERROR_SUCCESS;
}

void FailNextKeyFileRename(int writes) {
    failingRenames = writes;
}

} // namespace win
