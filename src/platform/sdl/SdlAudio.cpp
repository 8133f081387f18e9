/*
 * Routes sounds to SDL_mixer by how a clip is given: samples are converted and cached by chunkFor,
 * while a path is streamed as music for a background and decoded whole otherwise. The play calls
 * open the device on demand through ensureDevice, and idle, which has to be called regularly,
 * closes it again after a spell of silence. Closing frees the music and the decoded files but
 * keeps the cached clips and the gains, which openDevice checks against the new format and applies
 * again. The alarm's gain is the one part that runs on the audio thread, and it takes its level
 * through atomics.
 */
#include "platform/sdl/SdlAudio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

namespace grove {

// Each failure returns early and leaves open_ false, which makes the play calls return without
// trying the device again. A missing Ogg decoder is only logged, since other clips can still play.
SdlAudio::SdlAudio(Log& log) : log_(log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_.error(std::string("audio disabled: SDL audio cannot start: ") + SDL_GetError());
        return;
    }
    subsystem_ = true;
    // Opened once to learn whether there is a device and its format, then closed until a sound plays.
    if (!openDevice()) return;
    // Set only after the first successful open: openDevice reads it to choose its error message
    // and to decide whether cached clips may need converting again.
    open_ = true;
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        log_.error(std::string("audio: Ogg Vorbis clips cannot be decoded: ") + Mix_GetError());
    log_.info("audio open: " + std::to_string(rate_) + " Hz, " + std::to_string(channels_) + " channels");
    closeDevice();
}

SdlAudio::~SdlAudio() {
    if (open_) {
        // Cached chunks point into sample buffers owned by cache_, so the mixer must stop reading
        // them before they are freed.
        if (deviceOpen_) Mix_HaltChannel(-1);
        for (auto& [key, cached] : cache_) Mix_FreeChunk(cached.chunk);
        cache_.clear();
        closeDevice();
        Mix_Quit();
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::openDevice() {
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) != 0) {
        log_.error(std::string(open_ ? "audio: the device cannot be opened again: " : "audio disabled: no audio device: ") +
                   Mix_GetError());
        return false;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // The mixer may grant another rate or channel count than the one asked for, so the real values
    // are read back. Only the sample format is insisted on, because the conversion and the alarm
    // effect both work on signed 16-bit samples.
    if (Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_S16SYS || channels < 1) {
        log_.error("audio disabled: the audio device opened in an unusable format");
        Mix_CloseAudio();
        return false;
    }
    if (open_ && (rate != rate_ || channels != channels_)) {
        // Clips converted for the old format would play at the wrong speed: convert them again.
        for (auto& [key, cached] : cache_) Mix_FreeChunk(cached.chunk);
        cache_.clear();
    }
    rate_ = rate;
    channels_ = channels;
    Mix_AllocateChannels(kMixChannels);
    Mix_ReserveChannels(2);  // channels 0 and 1: the background and the alarm, never a one-shot's
    // Must come before applyGains, which does nothing while the device counts as closed.
    deviceOpen_ = true;
    // Forgets the silence that led to the last close; otherwise idle could measure from that old
    // time and close the device too early.
    silentSince_ = -1;
    applyGains();
    return true;
}

// The mixer's volumes are 0..MIX_MAX_VOLUME, per channel and for the streamed music.
void SdlAudio::applyGains() {
    if (!deviceOpen_) return;
    // A gain of 0.5 gives lround(0.5 * 128) = 64.
    const auto level = [](double g) { return int(std::lround(std::clamp(g, 0.0, 1.0) * MIX_MAX_VOLUME)); };
    // A background plays either as music or on its own channel, so both get the same gain.
    Mix_VolumeMusic(level(bgmGain_));
    Mix_Volume(kBackgroundChannel, level(bgmGain_));
    // The alarm's channel stays at full: its gain is the glide of alarmGainEffect.
    Mix_Volume(kAlarmChannel, MIX_MAX_VOLUME);
    for (int c = kFirstOneShotChannel; c < kMixChannels; ++c) Mix_Volume(c, level(oneShotGain_));
}

// The caller sets the gains every frame; the mixer hears only a change.
void SdlAudio::setBackgroundGain(double gain) {
    // Clamped before the comparison, so a repeated 1.5 counts as an unchanged 1.0.
    gain = std::clamp(gain, 0.0, 1.0);
    if (gain == bgmGain_) return;
    bgmGain_ = gain;
    applyGains();
}

void SdlAudio::setOneShotGain(double gain) {
    gain = std::clamp(gain, 0.0, 1.0);
    if (gain == oneShotGain_) return;
    oneShotGain_ = gain;
    applyGains();
}

void SdlAudio::stopOneShots() {
    if (!deviceOpen_) return;
    for (int c = kFirstOneShotChannel; c < kMixChannels; ++c) Mix_HaltChannel(c);
    // Halted channels no longer count as playing, so this frees their decoded files at once.
    sweepOneShots();
}

bool SdlAudio::oneShotPlaying() const {
    if (!deviceOpen_) return false;
    for (int c = kFirstOneShotChannel; c < kMixChannels; ++c)
        if (Mix_Playing(c) != 0) return true;
    return false;
}

// The mixer is halted before anything it reads is freed. The flag drops last because
// freeBackground and freeAlarm return early once it is false.
void SdlAudio::closeDevice() {
    if (!deviceOpen_) return;
    Mix_HaltChannel(-1);
    freeBackground();
    freeAlarm();
    for (auto& [channel, chunk] : oneShots_) Mix_FreeChunk(chunk);
    oneShots_.clear();
    Mix_CloseAudio();
    deviceOpen_ = false;
}

bool SdlAudio::ensureDevice() { return deviceOpen_ || openDevice(); }

bool SdlAudio::sounding() const {
    return deviceOpen_ && (Mix_Playing(-1) != 0 || (music_ && Mix_PlayingMusic() != 0));
}

void SdlAudio::idle() {
    if (!deviceOpen_) return;
    if (sounding()) {
        silentSince_ = -1;
        return;
    }
    const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    // The first silent call only notes the time. With closeAfter_ at 1, silence noted at 100.0
    // closes the device on the first call at or after 101.0, unless a call in between finds
    // something sounding.
    if (silentSince_ < 0) silentSince_ = now;
    if (now - silentSince_ >= closeAfter_) closeDevice();
}

std::vector<int16_t> SdlAudio::toDeviceSamples(const AudioClip& clip, int deviceRate, int deviceChannels) {
    std::vector<int16_t> out;
    const size_t n = clip.samples.size();
    if (n == 0 || clip.sampleRate <= 0 || deviceRate <= 0 || deviceChannels <= 0) return out;
    // Source samples per output frame. From 22050 to 44100 Hz the step is 0.5, so 100 samples make
    // 200 frames, and frame 3 reads position 1.5, halfway between samples 1 and 2.
    const double step = double(clip.sampleRate) / deviceRate;
    // A very short clip can round to no frames: one sample from 48000 to 8000 Hz gives
    // llround(1/6) = 0, and chunkFor then reports it as having nothing to play.
    const size_t frames = clip.sampleRate == deviceRate ? n : size_t(std::llround(double(n) / step));
    out.reserve(frames * size_t(deviceChannels));
    // A damaged sample (NaN, infinity) plays as silence and does not spread to its neighbours.
    const auto at = [&](size_t i) { return std::isfinite(clip.samples[i]) ? double(clip.samples[i]) : 0.0; };
    for (size_t i = 0; i < frames; ++i) {
        const double pos = double(i) * step;
        const size_t i0 = std::min(size_t(pos), n - 1);
        // Past the last sample both indices are n - 1, so the end of the clip holds its final
        // value.
        const size_t i1 = std::min(i0 + 1, n - 1);
        const double frac = pos - double(i0);
        const double s = std::clamp(at(i0) + (at(i1) - at(i0)) * frac, -1.0, 1.0);
        const auto sample = int16_t(std::lround(s * 32767.0));
        for (int c = 0; c < deviceChannels; ++c) out.push_back(sample);
    }
    return out;
}

Mix_Chunk* SdlAudio::chunkFor(const AudioClipPtr& clip) {
    const auto found = cache_.find(clip.get());
    if (found != cache_.end()) return found->second.chunk;
    Cached cached;
    cached.clip = clip;
    cached.pcm = toDeviceSamples(*clip, rate_, channels_);
    if (cached.pcm.empty()) {
        log_.error("sound '" + clip->name + "' has no samples to play");
        return nullptr;
    }
    // Stored in the map before the chunk is made, because Mix_QuickLoad_RAW keeps a pointer to the
    // samples instead of copying them. Map entries stay where they are, so the pointer holds until
    // the entry is erased.
    Cached& entry = cache_[clip.get()] = std::move(cached);
    entry.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(entry.pcm.data()),
                                    Uint32(entry.pcm.size() * sizeof(int16_t)));
    if (!entry.chunk) {
        log_.error("sound '" + clip->name + "' cannot be prepared: " + Mix_GetError());
        cache_.erase(clip.get());
        return nullptr;
    }
    return entry.chunk;
}

// The caller owns the chunk. The mixer converts to the open device's format while loading, so
// callers run ensureDevice first.
Mix_Chunk* SdlAudio::decode(const AudioClip& clip) {
    Mix_Chunk* chunk = Mix_LoadWAV(clip.path.c_str());
    if (!chunk) {
        log_.error("sound '" + clip.name + "' cannot be decoded from " + clip.path + ": " + Mix_GetError());
        return nullptr;
    }
    return chunk;
}

void SdlAudio::sweepOneShots() {
    for (auto it = oneShots_.begin(); it != oneShots_.end();) {
        if (Mix_Playing(it->first) == 0) {
            Mix_FreeChunk(it->second);
            it = oneShots_.erase(it);
        } else {
            ++it;
        }
    }
}

// Covers both kinds of background. A sample clip is only halted, since its chunk belongs to
// cache_; streamed music is also freed.
void SdlAudio::freeBackground() {
    if (!deviceOpen_) return;
    Mix_HaltChannel(kBackgroundChannel);
    if (!music_) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
}

size_t SdlAudio::decodedClips() {
    if (!deviceOpen_) return 0;
    sweepOneShots();
    return oneShots_.size();
}

size_t SdlAudio::decodedBytes() {
    if (!deviceOpen_) return 0;
    sweepOneShots();
    size_t bytes = 0;
    for (auto& [channel, chunk] : oneShots_) bytes += chunk->alen;
    return bytes;
}

bool SdlAudio::backgroundStreaming() const { return deviceOpen_ && music_ && Mix_PlayingMusic() != 0; }

namespace {
// Samples win over a path: a clip that has both is played from its samples.
bool isFileClip(const AudioClip& clip) { return clip.samples.empty() && !clip.path.empty(); }
bool isSilent(const AudioClip& clip) { return clip.samples.empty() && clip.path.empty(); }
}  // namespace

void SdlAudio::playOneShot(const AudioClipPtr& clip) {
    // ensureDevice comes last so that a missing or silent clip does not open the device.
    if (!open_ || !clip || isSilent(*clip) || !ensureDevice()) return;
    // Finished files are freed before the next one is decoded, which keeps the memory held at once
    // lower.
    sweepOneShots();
    if (!isFileClip(*clip)) {
        Mix_Chunk* chunk = chunkFor(clip);
        if (chunk && Mix_PlayChannel(-1, chunk, 0) < 0)
            log_.info("sound '" + clip->name + "' skipped: " + Mix_GetError());
        return;
    }
    Mix_Chunk* chunk = decode(*clip);
    if (!chunk) return;
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0) {
        log_.info("sound '" + clip->name + "' skipped: " + Mix_GetError());
        // No channel took the chunk, so it is freed here instead of being recorded in oneShots_.
        Mix_FreeChunk(chunk);
        return;
    }
    oneShots_[channel] = chunk;  // the channel was free, so nothing of its own is held there
}

void SdlAudio::playBackground(const AudioClipPtr& clip, bool loop) {
    if (!open_ || !clip) return;
    freeBackground();  // whatever played goes first: one background at a time, never two held
    // Checked after the old background has been freed, so a silent clip acts as a stop, whereas a
    // null clip leaves the current one playing.
    if (isSilent(*clip) || !ensureDevice()) return;
    sweepOneShots();
    if (!isFileClip(*clip)) {
        Mix_Chunk* chunk = chunkFor(clip);
        if (chunk && Mix_PlayChannel(kBackgroundChannel, chunk, loop ? -1 : 0) < 0)
            log_.error("background sound '" + clip->name + "' cannot play: " + Mix_GetError());
        return;
    }
    // A file streams: SDL_mixer decodes it as it plays and, looping, goes back to the start of
    // its tagged loop span (or of the file) within the same buffer, so there is no gap.
    music_ = Mix_LoadMUS(clip->path.c_str());
    if (!music_) {
        log_.error("sound '" + clip->name + "' cannot be decoded from " + clip->path + ": " + Mix_GetError());
        return;
    }
    // The two calls count differently: music takes 1 to play once, while a channel takes 0 extra
    // repeats.
    if (Mix_PlayMusic(music_, loop ? -1 : 1) < 0) {
        log_.error("background sound '" + clip->name + "' cannot play: " + Mix_GetError());
        freeBackground();
    }
}

void SdlAudio::stopBackground() { freeBackground(); }

bool SdlAudio::backgroundPlaying() const {
    return deviceOpen_ && (Mix_Playing(kBackgroundChannel) != 0 || (music_ && Mix_PlayingMusic() != 0));
}

// --- The alarm stream ------------------------------------------------------------------------------

void SdlAudio::alarmGainEffect(int, void* stream, int len, void* self) {
    auto& a = *static_cast<SdlAudio*>(self);
    const float target = a.alarmGain_.load(std::memory_order_relaxed);
    float g = a.alarmNow_.load(std::memory_order_relaxed);
    // Gain change per frame: at 44100 Hz it is 1 / (0.05 * 44100) = 1/2205, so going from silence
    // to full takes 2205 frames and half that distance takes half as long.
    const float step = float(1.0 / (AlarmGlideSeconds * a.rate_));
    auto* s = static_cast<int16_t*>(stream);
    // For stereo, 4096 bytes are 2048 samples, or 1024 frames. The gain moves once per frame, so
    // the channels stay in balance.
    const int frames = len / int(sizeof(int16_t)) / a.channels_;
    for (int f = 0; f < frames; ++f) {
        // min and max stop the glide exactly at the target, so it cannot overshoot and swing
        // around it.
        if (g < target) g = std::min(target, g + step);
        else if (g > target) g = std::max(target, g - step);
        for (int c = 0; c < a.channels_; ++c, ++s) *s = int16_t(std::lround(float(*s) * g));
    }
    // Kept so that the next buffer carries on from this level without a jump.
    a.alarmNow_.store(g, std::memory_order_relaxed);
}

void SdlAudio::freeAlarm() {
    if (!deviceOpen_) return;
    Mix_HaltChannel(kAlarmChannel);
    Mix_UnregisterAllEffects(kAlarmChannel);  // a halt lets go of it only if the channel played
    // A cached chunk is only forgotten here, because cache_ still owns it and may play it again.
    if (alarmChunk_ && !alarmFromCache_) Mix_FreeChunk(alarmChunk_);
    alarmChunk_ = nullptr;
    alarmFromCache_ = false;
}

void SdlAudio::playAlarmLoop(const AudioClipPtr& clip) {
    if (!open_ || !clip) return;
    freeAlarm();
    if (isSilent(*clip) || !ensureDevice()) return;
    sweepOneShots();
    // Recorded before the chunk is fetched, since freeAlarm uses it to decide who owns the chunk.
    alarmFromCache_ = !isFileClip(*clip);
    alarmChunk_ = alarmFromCache_ ? chunkFor(clip) : decode(*clip);
    if (!alarmChunk_) return;
    // A new ring starts at the level set, not where the last one ended.
    alarmNow_.store(alarmGain_.load());
    // The effect is registered before playback starts so that the first buffer is already scaled.
    // The calls signal failure differently, 0 for the effect and -1 for the channel, and freeAlarm
    // undoes whichever part succeeded.
    if (Mix_RegisterEffect(kAlarmChannel, alarmGainEffect, nullptr, this) == 0 ||
        Mix_PlayChannel(kAlarmChannel, alarmChunk_, -1) < 0) {
        log_.error("alarm sound '" + clip->name + "' cannot play: " + Mix_GetError());
        freeAlarm();
    }
}

void SdlAudio::stopAlarmLoop() { freeAlarm(); }

size_t SdlAudio::alarmLoopBytes() const { return alarmChunk_ ? alarmChunk_->alen : 0; }

bool SdlAudio::alarmLoopPlaying() const { return deviceOpen_ && alarmChunk_ && Mix_Playing(kAlarmChannel) != 0; }

// Only stores the target, so it also works while the device is closed; the effect reads it once
// per buffer.
void SdlAudio::setAlarmGain(double gain) { alarmGain_.store(float(std::clamp(gain, 0.0, 1.0))); }

}  // namespace grove
