#include "platform/posix/DiskFiles.hpp"

#include "platform/SafeText.hpp"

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
    if (ec) log_.error("data folder " + safeText(folder_) + " cannot be created: " + ec.message());
    // The app holds the folder's lock before it opens its files, so no temp file is in use.
    removeStaleTemps(folder_, log_);
}

std::string DiskFiles::dataPath() const { return folder_; }

bool DiskFiles::isPlainName(const std::string& name) {
    return !name.empty() && name.find_first_of("/\\") == std::string::npos &&
           name.find("..") == std::string::npos;
}

bool DiskFiles::checkName(const std::string& name, const char* operation) const {
    if (isPlainName(name)) return true;
    log_.error(std::string(operation) + " refused the file name '" + safeText(name) + "': not a plain name in the data folder");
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
    if (!text) log_.error(safeText(error, 400));
    return text;
}

bool DiskFiles::writeAll(const std::string& name, const std::string& text) {
    if (!checkName(name, "writeAll")) return false;
    std::string error;
    int code = 0;
    if (writeFileAtomically(folder_ + "/" + name, text, &error, &code)) {
        lastWriteError_ = 0;
        return true;
    }
    lastWriteError_ = code;
    log_.error(safeText(error, 400));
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
    // Room for the whole file at once: a long file is not copied over and over as it grows.
    struct stat st {};
    if (::fstat(::fileno(f), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) text.reserve(size_t(st.st_size) + 1);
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
    // Renaming over a device or a pipe would replace it with a plain file (as root, a link to
    // /dev/null would replace /dev/null); a folder cannot hold our text either.
    struct stat found {};
    if (::stat(target.c_str(), &found) == 0 && !S_ISREG(found.st_mode)) {
        const int code = S_ISDIR(found.st_mode) ? EISDIR : EINVAL;
        if (errorNumber) *errorNumber = code;
        setError(error, "cannot write " + path + ": " + (target == path ? "it" : "its target " + target) +
                            " is not a regular file, so it is left as it is");
        return false;
    }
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

bool DiskFiles::isTempName(const std::string& name) {
    const size_t at = name.rfind(".tmp-");
    if (at == std::string::npos || at == 0) return false;
    const std::string rest = name.substr(at + 5);
    const size_t dash = rest.find('-');
    auto digits = [](const std::string& s) {
        return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
    };
    return dash != std::string::npos && digits(rest.substr(0, dash)) && digits(rest.substr(dash + 1));
}

void DiskFiles::removeStaleTemps(const std::string& folder, Log& log) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    if (ec) return;
    int removed = 0;
    for (; it != end; it.increment(ec)) {
        if (ec) break;
        const std::string name = it->path().filename().string();
        std::error_code sec;
        // Only files of our own: never a link (its target may be anything), never a folder.
        if (!isTempName(name) || !fs::is_regular_file(it->symlink_status(sec))) continue;
        if (fs::remove(it->path(), sec))
            ++removed;
        else if (sec)
            log.error("the temp file " + safeText(name) + " of an interrupted write cannot be removed: " + sec.message());
    }
    if (removed > 0)
        log.info("removed " + std::to_string(removed) + " temp file(s) of interrupted writes from the data folder");
}

}  // namespace grove
