/*
 * Opens the report folder once and then does its file work relative to that descriptor, so a later
 * change of the path cannot redirect it. The constructor creates missing levels and keeps the
 * reason in error_ when it fails; after that, writing reports this reason, while listing, reading
 * and removing quietly do nothing. Listing returns sorted names, and KeepNewest() relies on that
 * order to drop the oldest.
 */
#include "platform/crashreport/TReportFolder.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace crashreport {

namespace {
std::string Reason(const std::string& what, int error) {
    return what + ": " + std::strerror(error);
}

// Creates each level in turn: "/a/b" gives "/a", then, when no slash is left, the whole path. The
// search starts at 1 to skip the leading slash. A level that exists is accepted even if it is no
// folder; opening the path then fails.
bool MakeFolders(const std::string& path, std::string& error) {
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string level = path.substr(0, slash);
        if (!level.empty() && mkdir(level.c_str(), 0700) != 0 && errno != EEXIST) {
            error = Reason(level, errno);
            return false;
        }
        if (slash == std::string::npos)
            return true;
    }
}

// write() may take only part of the text, so the loop goes on from what was written. An
// interrupted call is repeated; a result of 0 counts as failure, which keeps the loop from
// spinning.
bool WriteAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}
} // namespace

TReportFolder::TReportFolder(std::string path) : path_(std::move(path)) {
    // A trailing slash would make open() follow a symbolic link in spite of O_NOFOLLOW. A lone "/"
    // is kept.
    while (path_.size() > 1 && path_.back() == '/')
        path_.pop_back();
    if (path_.empty() || path_[0] != '/') {
        error_ = "no absolute report folder";
        return;
    }
    if (!MakeFolders(path_, error_))
        return;
    descriptor_ = open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor_ < 0)
        error_ = Reason(path_, errno);
}

TReportFolder::~TReportFolder() {
    if (descriptor_ >= 0)
        close(descriptor_);
}

std::string TReportFolder::DefaultPath() {
    const char* state = std::getenv("XDG_STATE_HOME");
    std::string base;
    // Relative or empty values are passed over, since the constructor takes absolute paths only;
    // with neither variable usable the result is empty.
    if (state && state[0] == '/') {
        base = state;
    } else if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
        base = std::string(home) + "/.local/state";
    } else {
        return {};
    }
    return base + "/rudder-calculator/reports";
}

bool TReportFolder::Write(const std::string& name, const std::string& text,
                          std::string& error) const {
    if (descriptor_ < 0) {
        error = error_;
        return false;
    }
    static std::atomic<unsigned> sequence{0};
    // The process id keeps running programs apart, the atomic counter the threads and calls within
    // one; O_EXCL below refuses a name that exists all the same.
    const std::string temporary =
        ".tmp-" + std::to_string(getpid()) + '-' + std::to_string(++sequence);
    const int fd = openat(descriptor_, temporary.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = Reason(path_ + '/' + name, errno);
        return false;
    }
    // The data is forced to disk before the rename, so that a system crash does not leave the
    // final name on an incomplete file.
    bool ok = WriteAll(fd, text) && fsync(fd) == 0;
    const int writeError = errno;
    // close() stands first so that it runs even after a failed write; errno was saved above
    // because this call may change it.
    ok = close(fd) == 0 && ok;
    if (ok && renameat(descriptor_, temporary.c_str(), descriptor_, name.c_str()) == 0)
        return true;
    error = Reason(path_ + '/' + name, ok ? errno : writeError);
    unlinkat(descriptor_, temporary.c_str(), 0);
    return false;
}

std::vector<std::string> TReportFolder::Files(const std::string& prefix,
                                              const std::string& suffix) const {
    std::vector<std::string> names;
    if (descriptor_ < 0)
        return names;
    // closedir() closes the descriptor it was given, so it gets a duplicate and descriptor_ stays
    // open.
    const int listing = dup(descriptor_);
    DIR* folder = listing >= 0 ? fdopendir(listing) : nullptr;
    if (!folder) {
        if (listing >= 0)
            close(listing);
        return names;
    }
    // A duplicate shares its read position with the original, so a second listing would otherwise
    // start where the last one ended.
    rewinddir(folder);
    while (const dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        struct stat info;
        // The length test stops prefix and suffix from sharing characters: with "ab" and "bc", the
        // name "abc" has 3 characters, not the 4 needed.
        if (name.size() < prefix.size() + suffix.size() || !name.starts_with(prefix) ||
            !name.ends_with(suffix) ||
            fstatat(descriptor_, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode))
            continue;
        names.push_back(name);
    }
    closedir(folder);
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> TReportFolder::Read(const std::string& name, std::size_t limit) const {
    if (descriptor_ < 0)
        return std::nullopt;
    const int fd = openat(descriptor_, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info;
    std::optional<std::string> text;
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<std::size_t>(info.st_size) <= limit) {
        std::string content(static_cast<std::size_t>(info.st_size), '\0');
        std::size_t got = 0;
        while (got < content.size()) {
            const ssize_t n = read(fd, content.data() + got, content.size() - got);
            if (n < 0 && errno == EINTR)
                continue;
            // The file may have become shorter since fstat(); what was read is kept and the rest
            // cut off below.
            if (n <= 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        content.resize(got);
        text = std::move(content);
    }
    close(fd);
    return text;
}

void TReportFolder::Remove(const std::string& name) const {
    if (descriptor_ >= 0)
        unlinkat(descriptor_, name.c_str(), 0);
}

void TReportFolder::KeepNewest(const std::vector<std::string>& names, int keep) const {
    // Signed, so that fewer names than `keep` give a negative excess and remove nothing. With 5
    // names and keep 3 the excess is 2, and names[0] and names[1] go. A negative `keep` counts as
    // 0 and removes all.
    const auto excess = static_cast<std::ptrdiff_t>(names.size()) - std::max(keep, 0);
    for (std::ptrdiff_t i = 0; i < excess; ++i)
        Remove(names[static_cast<std::size_t>(i)]);
}

} // namespace crashreport
