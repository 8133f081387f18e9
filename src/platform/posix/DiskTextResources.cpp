/*
 * Turns resource names into files under one fixed folder, checking each name before the disk is
 * touched and logging each refusal or miss.
 */
#include "platform/posix/DiskTextResources.hpp"

#include <filesystem>
#include <utility>

#include "platform/posix/DiskFiles.hpp"

namespace grove {

DiskTextResources::DiskTextResources(std::string dir, Log& log) : dir_(std::move(dir)), log_(log) {}

// Names are flat here: a slash is refused, and ".txt" is added after the check.
std::optional<std::string> DiskTextResources::load(const std::string& name) const {
    if (!DiskFiles::isPlainName(name)) {
        log_.error("text resource name '" + name + "' refused: not a plain name");
        return std::nullopt;
    }
    const std::string path = dir_ + "/" + name + ".txt";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        log_.error("text resource '" + name + "' not found in " + dir_);
        return std::nullopt;
    }
    std::string error;
    auto text = DiskFiles::readFile(path, &error);
    if (!text) log_.error("text resource '" + name + "' cannot be read: " + error);
    return text;
}

std::string DiskTextResources::assetPath(const std::string& relative) const {
    // Subfolders are allowed, unlike in load. The ".." test matches anywhere, so even "a..b.svg"
    // is refused. An empty result means there is no usable file.
    if (relative.empty() || relative.front() == '/' || relative.find("..") != std::string::npos) {
        log_.error("asset path '" + relative + "' refused: not a path inside " + dir_);
        return "";
    }
    const std::string path = dir_ + "/" + relative;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        log_.error("asset '" + relative + "' not found in " + dir_);
        return "";
    }
    return path;
}

}  // namespace grove
