#pragma once
#include <deque>
#include <string>
#include <vector>

#include "platform/Log.hpp"

namespace grove {

// The log of a scripted run: every line goes on to another log at once, and waits here only
// until it is taken (print-log). At most `bound` lines wait; past that the oldest are dropped,
// and the next take says how many went, so a long run never grows without end.
class LogBuffer : public Log {
public:
    static constexpr size_t kDefaultBound = 10000;

    explicit LogBuffer(Log* forward = nullptr, size_t bound = kDefaultBound) : forward_(forward), bound_(bound) {}

    void info(const std::string& line) override;
    void error(const std::string& line) override;

    // The lines written since the previous take, oldest first; when some were dropped, a first
    // line says how many.
    std::vector<std::string> takeNew();
    size_t waiting() const { return lines_.size(); }

private:
    void keep(const std::string& line);

    Log* forward_;
    size_t bound_;
    std::deque<std::string> lines_;
    size_t dropped_ = 0;
};

}  // namespace grove
