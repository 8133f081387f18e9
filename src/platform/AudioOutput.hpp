#pragma once
#include <memory>
#include <string>
#include <vector>

namespace grove {

// A sound: mono float samples in -1..1 held in memory, or a sound file (path) that the output
// decodes itself when the clip plays. A clip with neither plays as silence.
struct AudioClip {
    std::string name;  // how the clip is named in logs and recordings, e.g. "alarm 3"
    int sampleRate = 44100;
    std::vector<float> samples;
    std::string path;  // a sound file (Ogg Vorbis, WAV) used when there are no samples
    double seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// One-shots overlap each other; the single background channel plays one clip at a time; the
// alarm stream loops the ringing wake-up alarm's clip on a channel of its own, which neither
// one-shots nor the background take.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void playOneShot(const AudioClipPtr& clip) = 0;
    // Silences every one-shot that still sounds (a preview cut short).
    virtual void stopOneShots() = 0;
    virtual void playBackground(const AudioClipPtr& clip, bool loop) = 0;
    virtual void stopBackground() = 0;
    virtual bool backgroundPlaying() const = 0;
    // Loudness of each stream as a factor 0..1 (1 = as recorded). It applies at once to what
    // plays and to what plays next.
    virtual void setBackgroundGain(double gain) = 0;
    virtual void setOneShotGain(double gain) = 0;
    // Whether any one-shot is still sounding.
    virtual bool oneShotPlaying() const = 0;
    // The alarm stream: `clip` repeated without a gap until stopped (a new clip replaces the
    // old one), at a gain of its own that applies at once, also to what plays next.
    virtual void playAlarmLoop(const AudioClipPtr& clip) = 0;
    virtual void stopAlarmLoop() = 0;
    virtual bool alarmLoopPlaying() const = 0;
    virtual void setAlarmGain(double gain) = 0;
    // Whether sound can be heard at all: false when no output device could be opened.
    virtual bool available() const { return true; }
    // Called by the loop when it wakes: an output may let go of what silence does not need.
    virtual void idle() {}
};

}  // namespace grove
