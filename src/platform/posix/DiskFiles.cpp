#include "platform/posix/DiskFiles.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

namespace grove {

namespace {

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

std::string reason() { return std::strerror(errno); }

// Makes a rename durable; a folder that cannot be synced still holds the renamed file.
void syncFolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

DiskFiles::DiskFiles(std::string folder, Log& log) : folder_(std::move(folder)), log_(log) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) log_.error("data folder " + folder_ + " cannot be created: " + ec.message());
}

std::string DiskFiles::dataPath() const { return folder_; }

bool DiskFiles::isPlainName(const std::string& name) {
    return !name.empty() && name.find_first_of("/\\") == std::string::npos &&
           name.find("..") == std::string::npos;
}

bool DiskFiles::checkName(const std::string& name, const char* operation) const {
    if (isPlainName(name)) return true;
    log_.error(std::string(operation) + " refused the file name '" + name + "': not a plain name in the data folder");
    return false;
}

bool DiskFiles::exists(const std::string& name) const {
    if (!checkName(name, "exists")) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(folder_ + "/" + name, ec);
}

std::optional<std::string> DiskFiles::readAll(const std::string& name) const {
    if (!checkName(name, "readAll")) return std::nullopt;
    const std::string path = folder_ + "/" + name;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;  // not written yet: no fault
    std::string error;
    auto text = readFile(path, &error);
    if (!text) log_.error(error);
    return text;
}

bool DiskFiles::writeAll(const std::string& name, const std::string& text) {
    if (!checkName(name, "writeAll")) return false;
    std::string error;
    if (writeFileAtomically(folder_ + "/" + name, text, &error)) return true;
    log_.error(error);
    return false;
}

std::optional<std::string> DiskFiles::readFile(const std::string& path, std::string* error) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        setError(error, "cannot open " + path + ": " + reason());
        return std::nullopt;
    }
    std::string text;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    const bool failed = std::ferror(f) != 0;
    const std::string why = failed ? reason() : std::string();
    std::fclose(f);
    if (failed) {
        setError(error, "cannot read " + path + ": " + why);
        return std::nullopt;
    }
    return text;
}

bool DiskFiles::writeFileAtomically(const std::string& path, const std::string& text, std::string* error) {
    const std::string temp = path + ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        setError(error, "cannot create " + temp + ": " + reason());
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0 &&
                         ::fsync(::fileno(f)) == 0;
    std::string why = written ? std::string() : reason();
    const bool closed = std::fclose(f) == 0;
    if (written && !closed) why = reason();
    if (!written || !closed) {
        ::unlink(temp.c_str());
        setError(error, "cannot write " + temp + ": " + why);
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        why = reason();
        ::unlink(temp.c_str());
        setError(error, "cannot rename " + temp + " to " + path + ": " + why);
        return false;
    }
    syncFolderOf(path);
    return true;
}

}  // namespace grove
