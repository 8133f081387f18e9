#pragma once
#include <string>
#include <vector>

#include "platform/AudioOutput.hpp"
#include "platform/DeviceClock.hpp"

namespace grove {

// Audio output that plays nothing and records each request as text:
// "oneshot <clip name>", "bgm play <clip name>", "bgm stop". Requests without a clip are ignored,
// as the real output ignores them. The same requests with their gains ("bgm play 5 gain 0.50";
// no gain at full loudness), and "bgm gain 0.25" when the gain of a sounding stream changes,
// are kept as a second list, the lines. The alarm stream always says its gain, as its rise is
// what a script looks for: "alarm 3 loop gain 0.10" when it starts and at every change that
// shows in two decimals while it plays, "alarm 3 loop stop" when it ends (events: "alarm 3 loop",
// "alarm 3 loop stop").
// Given a clock, a one-shot sounds for its clip's length (clipSeconds for a file clip, which
// nothing decodes here).
class RecordingAudio : public AudioOutput {
public:
    void playOneShot(const AudioClipPtr& clip) override;
    // Recorded as "oneshot stop".
    void stopOneShots() override;
    void playBackground(const AudioClipPtr& clip, bool loop) override;
    void stopBackground() override;
    // True from a background play until the next stop; there is no time here for a clip to end.
    bool backgroundPlaying() const override { return background_ != nullptr; }
    void setBackgroundGain(double gain) override;
    void setOneShotGain(double gain) override;
    bool oneShotPlaying() const override;
    void playAlarmLoop(const AudioClipPtr& clip) override;
    void stopAlarmLoop() override;
    bool alarmLoopPlaying() const override { return alarm_ != nullptr; }
    void setAlarmGain(double gain) override;
    double alarmGain() const { return alarmGain_; }
    // The clip on the alarm stream, or nullptr.
    const AudioClipPtr& alarmLoop() const { return alarm_; }
    double backgroundGain() const { return bgmGain_; }
    double oneShotGain() const { return oneShotGain_; }
    const DeviceClock* clock = nullptr;
    double clipSeconds = 3.0;
    // Tests set it to play a machine without a sound device.
    bool unavailable = false;
    bool available() const override { return !unavailable; }

    const std::vector<std::string>& events() const { return events_; }
    // The events since the previous call (all events on the first call).
    std::vector<std::string> takeNew();
    const std::vector<std::string>& lines() const { return lines_; }
    // The lines since the previous call (all lines on the first call).
    std::vector<std::string> takeNewLines();
    // The clip on the background channel, or nullptr.
    const AudioClipPtr& background() const { return background_; }
    bool backgroundLoops() const { return loop_; }

private:
    std::vector<std::string> events_;
    size_t taken_ = 0;
    std::vector<std::string> lines_;
    size_t linesTaken_ = 0;
    double bgmGain_ = 1.0, oneShotGain_ = 1.0, alarmGain_ = 1.0;
    DateTime oneShotEnds_;
    bool oneShotStarted_ = false;
    AudioClipPtr background_;
    bool loop_ = false;
    AudioClipPtr alarm_;
};

}  // namespace grove
