#pragma once
#include <string>
#include <vector>

#include "platform/AudioOutput.hpp"

namespace grove {

// Audio output that plays nothing and records each request as text:
// "oneshot <clip name>", "bgm play <clip name>", "bgm stop". Requests without a clip are ignored,
// as the real output ignores them.
class RecordingAudio : public AudioOutput {
public:
    void playOneShot(const AudioClipPtr& clip) override;
    void playBackground(const AudioClipPtr& clip, bool loop) override;
    void stopBackground() override;
    // True from a background play until the next stop; there is no time here for a clip to end.
    bool backgroundPlaying() const override { return background_ != nullptr; }
    // Tests set it to play a machine without a sound device.
    bool unavailable = false;
    bool available() const override { return !unavailable; }

    const std::vector<std::string>& events() const { return events_; }
    // The events since the previous call (all events on the first call).
    std::vector<std::string> takeNew();
    // The clip on the background channel, or nullptr.
    const AudioClipPtr& background() const { return background_; }
    bool backgroundLoops() const { return loop_; }

private:
    std::vector<std::string> events_;
    size_t taken_ = 0;
    AudioClipPtr background_;
    bool loop_ = false;
};

}  // namespace grove
