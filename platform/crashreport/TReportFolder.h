#pragma once

#include <optional>
#include <string>
#include <vector>

namespace crashreport {

// The folder that holds the reports. It and what lies in it are never reached through a
// symbolic link, so nothing is written or removed outside it; its parents are the user's and
// are created when missing. Each file is written whole under a temporary name and then renamed,
// so a reader never sees half a report.
class TReportFolder {
public:
    explicit TReportFolder(std::string path);
    ~TReportFolder();
    TReportFolder(const TReportFolder&) = delete;
    TReportFolder& operator=(const TReportFolder&) = delete;

    // $XDG_STATE_HOME/rudder-calculator/reports, with ~/.local/state when it is not set.
    static std::string DefaultPath();

    bool IsOpen() const { return descriptor_ >= 0; }
    // Why the folder could not be opened.
    const std::string& Error() const { return error_; }
    const std::string& Path() const { return path_; }
    // The open folder, for writing from a signal handler; -1 when it is not open.
    int Descriptor() const { return descriptor_; }

    // Writes the file `name` with `text`; on failure returns false and says why in `error`.
    bool Write(const std::string& name, const std::string& text, std::string& error) const;
    // The regular files whose names start with `prefix` and end with `suffix`, sorted by name.
    std::vector<std::string> Files(const std::string& prefix, const std::string& suffix) const;
    // The text of a regular file of at most `limit` bytes; nothing for any other.
    std::optional<std::string> Read(const std::string& name, std::size_t limit) const;
    void Remove(const std::string& name) const;
    // Removes the first files of `names` (sorted oldest first) until `keep` remain.
    void KeepNewest(const std::vector<std::string>& names, int keep) const;

private:
    std::string path_;
    std::string error_;
    int descriptor_ = -1;
};

} // namespace crashreport
