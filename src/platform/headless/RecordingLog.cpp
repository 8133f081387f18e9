/*
 * Appends lines to a growing history before forwarding them, with errors stored in a second list
 * as well. Reading never removes anything.
 */
#include "platform/headless/RecordingLog.hpp"

namespace grove {

void RecordingLog::info(const std::string& line) {
    lines_.push_back(line);
    if (forward_) forward_->info(line);
}

void RecordingLog::error(const std::string& line) {
    lines_.push_back(line);
    errors_.push_back(line);
    if (forward_) forward_->error(line);
}

std::vector<std::string> RecordingLog::takeNew() {
    // taken_ counts the lines already handed out, so a call with nothing new returns an empty
    // vector.
    std::vector<std::string> fresh(lines_.begin() + std::ptrdiff_t(taken_), lines_.end());
    taken_ = lines_.size();
    return fresh;
}

bool RecordingLog::contains(const std::string& fragment) const {
    for (const auto& line : lines_)
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace grove
