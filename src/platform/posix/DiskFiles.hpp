#pragma once
#include <optional>
#include <string>

#include "platform/Files.hpp"
#include "platform/Log.hpp"

namespace grove {

// Files in a data folder on disk. The folder is created when missing.
class DiskFiles : public Files {
public:
    DiskFiles(std::string folder, Log& log);

    std::string dataPath() const override;
    bool exists(const std::string& name) const override;
    std::optional<std::string> readAll(const std::string& name) const override;
    bool writeAll(const std::string& name, const std::string& text) override;

    // A non-empty name without '/', '\\' or "..": a file directly inside the folder.
    static bool isPlainName(const std::string& name);

    // File primitives shared by the disk-backed services.
    // The whole content of a file; nullopt with the reason in *error when it cannot be read.
    static std::optional<std::string> readFile(const std::string& path, std::string* error = nullptr);
    // Replaces `path` by writing "<path>.tmp", flushing it to disk and renaming it over `path`,
    // so the file is either the old one or the new one, never part of either. On failure the
    // temp file is removed, `path` is untouched, and the reason goes to *error.
    static bool writeFileAtomically(const std::string& path, const std::string& text,
                                    std::string* error = nullptr);

private:
    bool checkName(const std::string& name, const char* operation) const;

    std::string folder_;
    Log& log_;
};

}  // namespace grove
