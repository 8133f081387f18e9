#pragma once
#include <memory>
#include <string>
#include <vector>

namespace grove {

// A sound: either a file among the resources, decoded by the output only while it plays
// (the app's clips, e.g. asset "sounds/Rain.ogg"), or mono float samples in -1..1 held in memory.
struct AudioClip {
    std::string name;   // how the clip is named in logs and recordings, e.g. "alarm 3"
    std::string asset;  // resource path of an audio file; when set, the samples are not used
    int sampleRate = 44100;
    std::vector<float> samples;
    double seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// One-shots overlap each other; the single background channel plays one clip at a time, and a
// looping background clip runs on without a gap.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void playOneShot(const AudioClipPtr& clip) = 0;
    virtual void playBackground(const AudioClipPtr& clip, bool loop) = 0;
    virtual void stopBackground() = 0;
    virtual bool backgroundPlaying() const = 0;
};

}  // namespace grove
