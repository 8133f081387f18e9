/*
 * Formats each log line once, then writes it to stderr and to an append-only file under one mutex.
 * The running size decides when the file is renamed and a new one started. A null file handle is
 * the state for logging without a file, whether no folder was given or an open failed.
 */
#include "platform/posix/FileLog.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace grove {

namespace {

std::string timestamp(const DeviceClock& clock) {
    const DateTime now = clock.now();
    char ms[8];
    std::snprintf(ms, sizeof ms, ".%03d", now.millisecond());
    return datefmt::format(now, "yyyy-MM-dd HH:mm:ss", "English") + ms;
}

}  // namespace

FileLog::FileLog(const std::string& folder, const DeviceClock& clock, bool echoToStderr)
    : clock_(clock), echo_(echoToStderr) {
    if (folder.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    path_ = folder + "/" + kFileName;
    if (!openFile()) {
        if (echo_)
            std::fprintf(stderr, "log file %s cannot be opened (%s); logging to stderr only\n", path_.c_str(),
                     std::strerror(errno));
        path_.clear();
    }
}

FileLog::~FileLog() {
    if (file_) std::fclose(file_);
}

void FileLog::info(const std::string& line) { write("INFO", line); }
void FileLog::error(const std::string& line) { write("ERROR", line); }

std::string FileLog::filePath() const {
    std::lock_guard lock(mutex_);
    return file_ ? path_ : std::string();
}

bool FileLog::openFile() noexcept {
    file_ = std::fopen(path_.c_str(), "a");
    if (!file_) return false;
    // Moving to the end makes ftell count what earlier runs wrote, so the size limit covers the
    // whole file.
    std::fseek(file_, 0, SEEK_END);
    size_ = std::ftell(file_);
    if (size_ < 0) size_ = 0;
    return true;
}

// Expects the mutex held and the file open; a failed reopen leaves the handle null.
void FileLog::rotate() noexcept {
    std::fclose(file_);
    file_ = nullptr;
    const std::string old = path_ + ".1";
    if (std::rename(path_.c_str(), old.c_str()) != 0)
        std::fprintf(stderr, "log file %s cannot be rotated (%s)\n", path_.c_str(), std::strerror(errno));
    if (!openFile())
        std::fprintf(stderr, "log file %s cannot be reopened (%s); logging to stderr only\n", path_.c_str(),
                     std::strerror(errno));
}

void FileLog::write(const char* level, const std::string& line) noexcept {
    try {
        const std::string text = timestamp(clock_) + " " + level + " " + line + "\n";
        std::lock_guard lock(mutex_);
        if (echo_) std::fwrite(text.data(), 1, text.size(), stderr);
        if (!file_) return;
        // An empty file is never rotated, so a line longer than the limit is still written. With
        // 1048500 bytes present, a 100-byte line would pass 1048576 and rotates first.
        if (size_ > 0 && size_ + long(text.size()) > kRotateBytes) {
            rotate();
            if (!file_) return;
        }
        if (std::fwrite(text.data(), 1, text.size(), file_) == text.size()) size_ += long(text.size());
        std::fflush(file_);
    } catch (...) {
        // Out of memory or a lock failure: the line is lost, the app goes on.
    }
}

}  // namespace grove
