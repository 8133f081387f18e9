#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "platform/AudioOutput.hpp"
#include "platform/Log.hpp"

struct Mix_Chunk;

namespace grove {

// Audio output on SDL_mixer. Channel 0 is reserved for the background; one-shots take any
// other free channel, so they overlap. A clip from a file (a path, no samples) is decoded when
// it is played and freed when it is done: the background clip when another replaces it or it is
// stopped, a one-shot once its channel has finished. So at most the playing loop (and any
// one-shots still sounding) is held decoded. A looping background chunk repeats sample-exact,
// without a gap. Clips given as samples are converted once to the device's format and kept.
// When no audio device can be opened the output logs one error and stays silent.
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
    // Decoded file clips held now (the background and one-shots not yet freed), and their bytes.
    size_t decodedClips();
    size_t decodedBytes();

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
    // The clip's file decoded to the device format, or nullptr (logged).
    Mix_Chunk* decode(const AudioClip& clip);
    // Frees the one-shots whose channels have finished.
    void sweepOneShots();
    void freeBackground();

    Log& log_;
    bool subsystem_ = false;
    bool open_ = false;
    int rate_ = kRate;
    int channels_ = 2;
    std::map<const AudioClip*, Cached> cache_;
    Mix_Chunk* background_ = nullptr;            // decoded background file clip, owned
    std::map<int, Mix_Chunk*> oneShots_;         // channel -> decoded one-shot, owned
};

}  // namespace grove
