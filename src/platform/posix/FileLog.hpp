#pragma once
#include <cstdio>
#include <mutex>
#include <string>

#include "platform/DeviceClock.hpp"
#include "platform/Log.hpp"

namespace grove {

// The developer log: each line, prefixed with the time of the clock it is given (the device's,
// or the virtual one of a scripted run) and its level, goes to stderr and
// to "groveclock.log" in a folder. Past kRotateBytes the file moves to "groveclock.log.1"
// (replacing an older one) and a new file starts. Logging never throws; without a writable
// folder it is stderr only.
class FileLog : public Log {
public:
    static constexpr long kRotateBytes = 1L << 20;
    static constexpr const char* kFileName = "groveclock.log";

    // An empty folder means stderr only. echoToStderr false keeps stderr quiet (tests).
    FileLog(const std::string& folder, const DeviceClock& clock, bool echoToStderr = true);
    ~FileLog() override;
    FileLog(const FileLog&) = delete;
    FileLog& operator=(const FileLog&) = delete;

    void info(const std::string& line) override;
    void error(const std::string& line) override;

    // The log file's path, or "" when the log has no file.
    std::string filePath() const;

private:
    void write(const char* level, const std::string& line) noexcept;
    bool openFile() noexcept;
    void rotate() noexcept;

    mutable std::mutex mutex_;
    std::string path_;
    const DeviceClock& clock_;
    bool echo_;
    std::FILE* file_ = nullptr;
    long size_ = 0;
};

}  // namespace grove
