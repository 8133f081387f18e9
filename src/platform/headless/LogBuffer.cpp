/*
 * Passes each line on first, then queues it until takeNew empties the queue and resets the drop
 * count. With a bound of 3, five lines leave the last three, and the take returns four entries,
 * the note first.
 */
#include "platform/headless/LogBuffer.hpp"

namespace grove {

void LogBuffer::info(const std::string& line) {
    if (forward_) forward_->info(line);
    keep(line);
}

void LogBuffer::error(const std::string& line) {
    if (forward_) forward_->error(line);
    keep(line);
}

void LogBuffer::keep(const std::string& line) {
    // Without this case a zero bound would pop from an empty deque.
    if (bound_ == 0) {
        ++dropped_;
        return;
    }
    if (lines_.size() == bound_) {
        lines_.pop_front();
        ++dropped_;
    }
    lines_.push_back(line);
}

std::vector<std::string> LogBuffer::takeNew() {
    std::vector<std::string> out;
    out.reserve(lines_.size() + 1);
    if (dropped_ > 0) {
        // Built by appending: GCC 12 at -O3 warns (falsely) about a literal + string here.
        std::string note("(");
        note += std::to_string(dropped_);
        note += " earlier log lines dropped)";
        out.push_back(std::move(note));
    }
    out.insert(out.end(), lines_.begin(), lines_.end());
    lines_.clear();
    dropped_ = 0;
    return out;
}

}  // namespace grove
