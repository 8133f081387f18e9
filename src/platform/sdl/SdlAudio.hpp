#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "platform/AudioOutput.hpp"
#include "platform/Log.hpp"

struct Mix_Chunk;

namespace grove {

// Audio output on SDL_mixer. Channel 0 is reserved for the background; one-shots take any
// other free channel, so they overlap. Clips are converted once to the device's format and
// kept per clip. When no audio device can be opened the output logs one error and stays silent.
class SdlAudio : public AudioOutput {
public:
    static constexpr int kRate = 44100;
    static constexpr int kMixChannels = 16;

    explicit SdlAudio(Log& log);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void playOneShot(const AudioClipPtr& clip) override;
    void playBackground(const AudioClipPtr& clip, bool loop) override;
    void stopBackground() override;
    bool backgroundPlaying() const override;

    // Whether a device is open; false means every call is silently ignored.
    bool isOpen() const { return open_; }

    // A mono float clip as interleaved signed 16-bit frames at the device's rate, each sample
    // repeated on every channel, resampled linearly and clipped to -1..1.
    static std::vector<int16_t> toDeviceSamples(const AudioClip& clip, int deviceRate, int deviceChannels);

private:
    struct Cached {
        AudioClipPtr clip;  // keeps the key's address from being reused while cached
        std::vector<int16_t> pcm;
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* chunkFor(const AudioClipPtr& clip);

    Log& log_;
    bool subsystem_ = false;
    bool open_ = false;
    int rate_ = kRate;
    int channels_ = 2;
    std::map<const AudioClip*, Cached> cache_;
    const AudioClip* background_ = nullptr;  // the clip last put on the background channel
};

}  // namespace grove
