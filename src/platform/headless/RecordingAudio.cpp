#include "platform/headless/RecordingAudio.hpp"

namespace grove {

void RecordingAudio::playOneShot(const AudioClipPtr& clip) {
    if (clip) events_.push_back("oneshot " + clip->name);
}

void RecordingAudio::playBackground(const AudioClipPtr& clip, bool loop) {
    if (!clip) return;
    background_ = clip;
    loop_ = loop;
    events_.push_back("bgm play " + clip->name);
}

void RecordingAudio::stopBackground() {
    background_.reset();
    loop_ = false;
    events_.push_back("bgm stop");
}

std::vector<std::string> RecordingAudio::takeNew() {
    std::vector<std::string> fresh(events_.begin() + std::ptrdiff_t(taken_), events_.end());
    taken_ = events_.size();
    return fresh;
}

}  // namespace grove
