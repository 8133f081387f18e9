#include "platform/posix/AutostartEntry.hpp"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/Utf8.hpp"
#include "platform/posix/DiskFiles.hpp"

namespace grove {

namespace {

bool absolute(const char* p) { return p && p[0] == '/'; }

// Makes `folder` and any missing parents, new ones private (0700), as the XDG base directory
// rules ask; 0 or the errno of the step that failed.
int makeFolders(const std::string& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    const size_t slash = folder.find_last_of('/');
    if (slash != std::string::npos && slash > 0)
        if (const int e = makeFolders(folder.substr(0, slash))) return e;
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    return 0;
}

}  // namespace

AutostartEntry::AutostartEntry(std::string folder, std::string program)
    : folder_(std::move(folder)), program_(std::move(program)) {
    while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
    path_ = folder_.empty() ? std::string() : folder_ + "/" + FileName;
}

std::string AutostartEntry::folderFor(const char* xdgConfigHome, const char* home) {
    // A relative XDG_CONFIG_HOME is invalid and ignored, as the base directory rules say.
    if (absolute(xdgConfigHome)) return std::string(xdgConfigHome) + "/autostart";
    if (absolute(home)) return std::string(home) + "/.config/autostart";
    return "";
}

AutostartEntry AutostartEntry::fromEnvironment() {
    std::string home;
    if (const char* h = std::getenv("HOME"); absolute(h)) {
        home = h;
    } else {
        std::vector<char> buf(16384);
        passwd pw{}, *found = nullptr;
        if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && absolute(pw.pw_dir))
            home = pw.pw_dir;
    }
    std::string program;
    std::vector<char> buf(4096);
    const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
    if (n > 0 && size_t(n) < buf.size()) program.assign(buf.data(), size_t(n));
    // A binary replaced under the running one (an upgrade) reads as "<path> (deleted)"; the
    // path itself then names the new one.
    const std::string deleted = " (deleted)";
    struct stat st {};
    if (program.size() > deleted.size() && program.ends_with(deleted) && ::stat(program.c_str(), &st) != 0)
        program.resize(program.size() - deleted.size());
    return AutostartEntry(folderFor(std::getenv("XDG_CONFIG_HOME"), home.empty() ? nullptr : home.c_str()), program);
}

std::optional<std::string> AutostartEntry::execValue(const std::string& program) {
    if (!absolute(program.c_str()) || !utf8::isValid(program)) return std::nullopt;
    // The Exec rules: the path as one quoted argument, in which '"', '`', '$' and '\' take a
    // backslash, and '%' is written "%%" (no field code). Then the rules of every string value
    // in the file: each backslash doubled.
    std::string quoted = "\"";
    for (const char c : program) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return std::nullopt;
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        if (c == '%') quoted += '%';
        quoted += c;
    }
    quoted += "\" ";
    quoted += FullscreenOption;
    std::string value;
    for (const char c : quoted) {
        if (c == '\\') value += '\\';
        value += c;
    }
    return value;
}

std::optional<std::string> AutostartEntry::text() const {
    const auto exec = execValue(program_);
    if (!exec) return std::nullopt;
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Grove Clock\n"
           "Name[zh_CN]=Grove 时钟\n"
           "Comment=Starts the desk clock full screen at login\n"
           "Comment[zh_CN]=登录时全屏启动桌面时钟\n"
           "Exec=" + *exec + "\n"
           "Icon=app.groveclock.GroveClock\n"
           "Terminal=false\n"
           "Categories=Utility;Clock;\n"
           "StartupNotify=false\n";
}

bool AutostartEntry::enabled() const {
    struct stat st {};
    return !path_.empty() && ::stat(path_.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool AutostartEntry::enable(std::string& error) {
    if (path_.empty()) {
        error = "no autostart folder: neither XDG_CONFIG_HOME nor HOME is an absolute path";
        return false;
    }
    const auto entry = text();
    if (!entry) {
        error = program_.empty() ? std::string("the program's own path is unknown")
                                 : "the program's path cannot be written in a desktop entry: " + program_;
        return false;
    }
    if (const int e = makeFolders(folder_)) {
        error = "cannot make the folder " + folder_ + ": " + std::strerror(e);
        return false;
    }
    std::string why;
    if (!DiskFiles::writeFileAtomically(path_, *entry, &why)) {
        error = why;
        return false;
    }
    return true;
}

bool AutostartEntry::disable(std::string& error) {
    if (path_.empty()) return true;
    struct stat st {};
    if (::lstat(path_.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return true;  // nothing there: already off
        error = "cannot look at " + path_ + ": " + std::strerror(errno);
        return false;
    }
    // Only the file of ours: a folder of that name is someone else's, and left alone.
    if (S_ISDIR(st.st_mode)) {
        error = "cannot remove " + path_ + ": it is a folder";
        return false;
    }
    if (::unlink(path_.c_str()) != 0) {
        error = "cannot remove " + path_ + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace grove
