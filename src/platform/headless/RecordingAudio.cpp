/*
 * Turns audio requests into two growing text lists, events without gains and lines with them,
 * while tracking the clip and gain of each stream. Gains are clamped to 0 to 1 and are remembered
 * even when their stream is silent, so the next start reports them. Only one-shots have a
 * duration, and only when a clock is attached; background and alarm play until stopped.
 */
#include "platform/headless/RecordingAudio.hpp"

#include <algorithm>
#include <cstdio>

namespace grove {

namespace {
std::string gainText(double g) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.2f", g);
    return buf;
}
// Full loudness adds nothing to a line, so runs at the default volumes read as they always did.
std::string withGain(const std::string& line, double g) {
    const std::string t = gainText(g);
    // The rounded text is compared, not the number, so a gain of 0.997 also counts as full
    // loudness.
    return t == "1.00" ? line : line + " gain " + t;
}
}  // namespace

void RecordingAudio::playOneShot(const AudioClipPtr& clip) {
    if (!clip) return;
    events_.push_back("oneshot " + clip->name);
    lines_.push_back(withGain("oneshot " + clip->name, oneShotGain_));
    if (clock) {
        const double len = clip->samples.empty() ? clipSeconds : clip->seconds();
        const DateTime ends = clock->now().addSeconds(len);
        // Overlapping one-shots share one end time, the latest: a 1 s clip started 2 s into a 5 s
        // clip leaves the end at 5 s. After a stop the old end is stale, so the flag lets the new
        // one replace it.
        if (!oneShotStarted_ || ends > oneShotEnds_) oneShotEnds_ = ends;
        oneShotStarted_ = true;
    }
}

void RecordingAudio::stopOneShots() {
    events_.push_back("oneshot stop");
    lines_.push_back("oneshot stop");
    oneShotStarted_ = false;
}

bool RecordingAudio::oneShotPlaying() const { return clock && oneShotStarted_ && clock->now() < oneShotEnds_; }

void RecordingAudio::playBackground(const AudioClipPtr& clip, bool loop) {
    if (!clip) return;
    background_ = clip;
    loop_ = loop;
    events_.push_back("bgm play " + clip->name);
    lines_.push_back(withGain("bgm play " + clip->name, bgmGain_));
}

void RecordingAudio::stopBackground() {
    background_.reset();
    loop_ = false;
    events_.push_back("bgm stop");
    lines_.push_back("bgm stop");
}

// A change is written while something plays on that stream; one too small to show in the
// line's two decimals is kept but not written again.
void RecordingAudio::setBackgroundGain(double gain) {
    gain = std::clamp(gain, 0.0, 1.0);
    // The old gain must still be in place here for the comparison; going from 0.501 to 0.504
    // writes nothing, as both read 0.50.
    if (background_ && gainText(gain) != gainText(bgmGain_)) lines_.push_back("bgm gain " + gainText(gain));
    bgmGain_ = gain;
}

void RecordingAudio::setOneShotGain(double gain) {
    gain = std::clamp(gain, 0.0, 1.0);
    // Without a clock no one-shot counts as playing, so the gain changes without a line.
    if (oneShotPlaying() && gainText(gain) != gainText(oneShotGain_))
        lines_.push_back("oneshot gain " + gainText(gain));
    oneShotGain_ = gain;
}

void RecordingAudio::playAlarmLoop(const AudioClipPtr& clip) {
    if (!clip) return;
    alarm_ = clip;
    events_.push_back(clip->name + " loop");
    lines_.push_back(clip->name + " loop gain " + gainText(alarmGain_));
}

void RecordingAudio::stopAlarmLoop() {
    if (!alarm_) return;
    events_.push_back(alarm_->name + " loop stop");
    // The clip supplies the name, so both records are made before it is released.
    lines_.push_back(alarm_->name + " loop stop");
    alarm_.reset();
}

void RecordingAudio::setAlarmGain(double gain) {
    gain = std::clamp(gain, 0.0, 1.0);
    if (alarm_ && gainText(gain) != gainText(alarmGain_)) lines_.push_back(alarm_->name + " loop gain " + gainText(gain));
    alarmGain_ = gain;
}

std::vector<std::string> RecordingAudio::takeNew() {
    // The lists are only appended to, so the saved count remains a valid start for the next take.
    std::vector<std::string> fresh(events_.begin() + std::ptrdiff_t(taken_), events_.end());
    taken_ = events_.size();
    return fresh;
}

std::vector<std::string> RecordingAudio::takeNewLines() {
    std::vector<std::string> fresh(lines_.begin() + std::ptrdiff_t(linesTaken_), lines_.end());
    linesTaken_ = lines_.size();
    return fresh;
}

}  // namespace grove
