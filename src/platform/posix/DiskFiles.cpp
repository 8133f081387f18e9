#include "platform/posix/DiskFiles.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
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

std::optional<std::string> DiskFiles::readFile(const std::string& path, std::string* error, int* errorNumber) {
    if (errorNumber) *errorNumber = 0;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        if (errorNumber) *errorNumber = errno;
        setError(error, "cannot open " + path + ": " + reason());
        return std::nullopt;
    }
    std::string text;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    const bool failed = std::ferror(f) != 0;
    const int failure = errno;
    std::fclose(f);
    if (failed) {
        if (errorNumber) *errorNumber = failure;
        setError(error, "cannot read " + path + ": " + std::strerror(failure));
        return std::nullopt;
    }
    return text;
}

std::string DiskFiles::linkTarget(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path p = path;
    // As many hops as the kernel follows; a loop ends here and fails when the file is opened.
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code ec;
        if (!fs::is_symlink(p, ec)) break;
        const fs::path next = fs::read_symlink(p, ec);
        if (ec) break;
        p = next.is_absolute() ? next : p.parent_path() / next;
    }
    return p.string();
}

bool DiskFiles::writeFileAtomically(const std::string& path, const std::string& text, std::string* error,
                                    int* errorNumber) {
    auto fail = [&](int code, const std::string& what) {
        if (errorNumber) *errorNumber = code;
        setError(error, what + ": " + std::strerror(code));
        return false;
    };
    const std::string target = linkTarget(path);
    // A name of our own: other writers in this process or another one never share it.
    static std::atomic<unsigned> counter{0};
    std::string temp;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temp = target + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return fail(errno, "cannot create " + temp);
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);  // keep the file's mode

    int code = 0;
    for (size_t done = 0; done < text.size() && code == 0;) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) code = errno;
        else done += size_t(n);
    }
    if (code == 0 && ::fsync(fd) != 0) code = errno;
    if (::close(fd) != 0 && code == 0) code = errno;
    if (code != 0) {
        ::unlink(temp.c_str());
        return fail(code, "cannot write " + temp);
    }
    if (std::rename(temp.c_str(), target.c_str()) != 0) {
        code = errno;
        ::unlink(temp.c_str());
        return fail(code, "cannot rename " + temp + " to " + target);
    }
    syncFolderOf(target);
    return true;
}

}  // namespace grove
