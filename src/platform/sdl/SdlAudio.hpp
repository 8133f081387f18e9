#pragma once
#include <atomic>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/AudioOutput.hpp"
#include "platform/Log.hpp"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace grove {

// Audio output on SDL_mixer. A background clip from a file (a path, no samples) streams on the
// mixer's music stream: nothing of it is held decoded, starting it costs no decoding, and a loop
// returns to the start of its tagged span (LOOPSTART/LOOPLENGTH, else of the file) without a gap.
// One-shots take any free channel but 0 and 1, so they overlap; a one-shot file is decoded when
// it is played and freed once its channel has finished. The ringing alarm loops on channel 1,
// decoded whole (a chunk repeats sample for sample, so the loop has no gap); its gain glides
// inside the mixer, sample by sample, to the level last set, so a rise set a step at a time
// has no audible steps. Clips given as samples are converted once to
// the device's format and kept; as a background they play on channel 0, kept for them.
// When no audio device can be opened the output logs one error and stays silent.
// The device is open only while something sounds: a clock that plays nothing should not keep an
// audio thread waking forty times a second. It opens (a few milliseconds) when a sound starts
// and closes on `idle()` once everything has been silent for a moment, so a tail is never cut.
class SdlAudio : public AudioOutput {
public:
    static constexpr int kRate = 44100;
    static constexpr int kMixChannels = 17;  // the background, the alarm and 15 one-shots
    static constexpr int kBackgroundChannel = 0;
    static constexpr int kAlarmChannel = 1;
    static constexpr int kFirstOneShotChannel = 2;

    explicit SdlAudio(Log& log);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void playOneShot(const AudioClipPtr& clip) override;
    void stopOneShots() override;
    void playBackground(const AudioClipPtr& clip, bool loop) override;
    void stopBackground() override;
    bool backgroundPlaying() const override;
    void setBackgroundGain(double gain) override;
    void setOneShotGain(double gain) override;
    bool oneShotPlaying() const override;
    void playAlarmLoop(const AudioClipPtr& clip) override;
    void stopAlarmLoop() override;
    bool alarmLoopPlaying() const override;
    void setAlarmGain(double gain) override;
    // The longest glide from one level to another, in seconds (a jump from silence to full).
    static constexpr double AlarmGlideSeconds = 0.05;
    // Closes the device when nothing has sounded for `closeAfter` seconds; call it from the loop.
    void idle() override;

    // Seconds of silence before idle() closes the device (1 s unless set).
    void setCloseAfter(double seconds) { closeAfter_ = seconds; }
    // Whether the device is open right now (it is only while something sounds, or just did).
    bool deviceOpen() const { return deviceOpen_; }

    // Whether a device can be opened; false means every call is silently ignored.
    bool isOpen() const { return open_; }
    bool available() const override { return open_; }
    // One-shot files held decoded now (still sounding, or finished and not yet freed), and their bytes.
    size_t decodedClips();
    size_t decodedBytes();
    // Whether a background file is streaming.
    bool backgroundStreaming() const;
    // Bytes of the ringing alarm's clip held decoded for its loop (0 when none loops).
    size_t alarmLoopBytes() const;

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
    // The clip's file decoded to the device's format, or nullptr (logged).
    Mix_Chunk* decode(const AudioClip& clip);
    // Frees the one-shots whose channels have finished.
    void sweepOneShots();
    void freeBackground();
    // Opens the device if it is closed; false (logged) when it cannot be.
    bool ensureDevice();
    bool openDevice();
    void closeDevice();
    bool sounding() const;
    void applyGains();
    void freeAlarm();
    // Multiplies the alarm channel's samples by its gliding gain (on the audio thread).
    static void alarmGainEffect(int channel, void* stream, int len, void* self);

    Log& log_;
    bool subsystem_ = false;
    bool open_ = false;        // a device could be opened at start: sound is possible
    bool deviceOpen_ = false;  // the device is open now
    double bgmGain_ = 1.0, oneShotGain_ = 1.0;  // kept while the device is closed, set again when it opens
    double closeAfter_ = 1.0;
    double silentSince_ = -1;  // steady seconds when silence was first seen, -1 while sounding
    int rate_ = kRate;
    int channels_ = 2;
    std::map<const AudioClip*, Cached> cache_;
    Mix_Music* music_ = nullptr;                 // the streaming background file, owned
    std::map<int, Mix_Chunk*> oneShots_;         // channel -> decoded one-shot, owned
    Mix_Chunk* alarmChunk_ = nullptr;            // the looping alarm decoded from its file, owned
    bool alarmFromCache_ = false;                // the alarm's chunk is a cached sample clip's
    std::atomic<float> alarmGain_{1.0f};         // the level set (read by the audio thread)
    std::atomic<float> alarmNow_{1.0f};          // the level applied to the last sample
};

}  // namespace grove
