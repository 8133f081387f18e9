#pragma once
#include <string>
#include <vector>

#include "platform/Log.hpp"

namespace grove {

// A log that keeps every line for tests and the script driver to read back, and optionally
// passes each line on to another log.
class RecordingLog : public Log {
public:
    explicit RecordingLog(Log* forward = nullptr) : forward_(forward) {}

    void info(const std::string& line) override;
    void error(const std::string& line) override;

    // Every line so far, info and error alike, as written.
    const std::vector<std::string>& lines() const { return lines_; }
    // The error lines only.
    const std::vector<std::string>& errors() const { return errors_; }
    // The lines written since the previous call (all lines on the first call).
    std::vector<std::string> takeNew();
    // Whether any line so far contains `fragment`.
    bool contains(const std::string& fragment) const;

private:
    Log* forward_;
    std::vector<std::string> lines_;
    std::vector<std::string> errors_;
    size_t taken_ = 0;
};

}  // namespace grove
