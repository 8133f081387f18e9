#pragma once
#include <optional>
#include <string>

#include "platform/Files.hpp"
#include "platform/Log.hpp"

namespace grove {

// Files in a data folder on disk. The folder is created when missing, and the temp files that
// interrupted writes left in it are removed (the app makes this only while it holds the
// folder's lock).
class DiskFiles : public Files {
public:
    DiskFiles(std::string folder, Log& log);

    std::string dataPath() const override;
    bool exists(const std::string& name) const override;
    std::optional<std::string> readAll(const std::string& name) const override;
    bool writeAll(const std::string& name, const std::string& text) override;
    int lastWriteError() const override { return lastWriteError_; }

    // A non-empty name without '/', '\\' or "..": a file directly inside the folder.
    static bool isPlainName(const std::string& name);

    // File primitives shared by the disk-backed services.
    // The whole content of a file; nullopt with the reason in *error (and errno in
    // *errorNumber: ENOENT when there is no such file) when it cannot be read.
    static std::optional<std::string> readFile(const std::string& path, std::string* error = nullptr,
                                               int* errorNumber = nullptr);
    // Replaces `path` by writing a temp file of a name no other writer uses ("<path>.tmp-..."),
    // flushing it to disk and renaming it over `path`, so the file is either the old one or the
    // new one, never part of either. A symbolic link at `path` stays: the link's final target
    // is the file replaced, through a temp file beside it. A target that exists and is not a
    // regular file (a folder, a device, a pipe) is never replaced: that fails. On failure the temp file is removed,
    // the file is untouched, and the reason goes to *error (errno to *errorNumber).
    static bool writeFileAtomically(const std::string& path, const std::string& text,
                                    std::string* error = nullptr, int* errorNumber = nullptr);
    // The file that `path` names once every symbolic link on the way is followed (as far as
    // the links go: the last one may point to a file that does not exist yet).
    static std::string linkTarget(const std::string& path);
    // The name of a temp file that writeFileAtomically leaves behind only when the process dies
    // in the middle of a write: "<file>.tmp-<pid>-<n>".
    static bool isTempName(const std::string& name);
    // Removes the temp files of interrupted writes from `folder` (only regular files whose
    // name is ours); run at start, while the folder's lock is held, so none is in use.
    static void removeStaleTemps(const std::string& folder, Log& log);

private:
    bool checkName(const std::string& name, const char* operation) const;

    std::string folder_;
    Log& log_;
    int lastWriteError_ = 0;
};

}  // namespace grove
