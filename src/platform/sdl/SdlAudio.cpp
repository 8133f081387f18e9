#include "platform/sdl/SdlAudio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace grove {

namespace {
constexpr int kBackgroundChannel = 0;
}

SdlAudio::SdlAudio(Log& log) : log_(log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_.error(std::string("audio disabled: SDL audio cannot start: ") + SDL_GetError());
        return;
    }
    subsystem_ = true;
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) != 0) {
        log_.error(std::string("audio disabled: no audio device: ") + Mix_GetError());
        return;
    }
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate_, &format, &channels_) == 0 || format != AUDIO_S16SYS || channels_ < 1) {
        log_.error("audio disabled: the audio device opened in an unusable format");
        Mix_CloseAudio();
        return;
    }
    open_ = true;
    Mix_AllocateChannels(kMixChannels);
    Mix_ReserveChannels(1);  // channel 0: the background, never taken by a one-shot
    log_.info("audio open: " + std::to_string(rate_) + " Hz, " + std::to_string(channels_) + " channels");
}

SdlAudio::~SdlAudio() {
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& [key, cached] : cache_) Mix_FreeChunk(cached.chunk);
        cache_.clear();
        Mix_CloseAudio();
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::vector<int16_t> SdlAudio::toDeviceSamples(const AudioClip& clip, int deviceRate, int deviceChannels) {
    std::vector<int16_t> out;
    const size_t n = clip.samples.size();
    if (n == 0 || clip.sampleRate <= 0 || deviceRate <= 0 || deviceChannels <= 0) return out;
    const double step = double(clip.sampleRate) / deviceRate;
    const size_t frames = clip.sampleRate == deviceRate ? n : size_t(std::llround(double(n) / step));
    out.reserve(frames * size_t(deviceChannels));
    // A damaged sample (NaN, infinity) plays as silence and does not spread to its neighbours.
    const auto at = [&](size_t i) { return std::isfinite(clip.samples[i]) ? double(clip.samples[i]) : 0.0; };
    for (size_t i = 0; i < frames; ++i) {
        const double pos = double(i) * step;
        const size_t i0 = std::min(size_t(pos), n - 1);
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
    if (clip->samples.empty() && !clip->path.empty()) {
        // A sound file: SDL_mixer decodes it to the device's format.
        cached.chunk = Mix_LoadWAV(clip->path.c_str());
        if (!cached.chunk) {
            log_.error("sound '" + clip->name + "' cannot be decoded from " + clip->path + ": " + Mix_GetError());
            return nullptr;
        }
        return (cache_[clip.get()] = std::move(cached)).chunk;
    }
    cached.pcm = toDeviceSamples(*clip, rate_, channels_);
    if (cached.pcm.empty()) {
        log_.error("sound '" + clip->name + "' has no samples to play");
        return nullptr;
    }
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

void SdlAudio::playOneShot(const AudioClipPtr& clip) {
    if (!open_ || !clip) return;
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return;
    if (Mix_PlayChannel(-1, chunk, 0) < 0)
        log_.info("sound '" + clip->name + "' skipped: " + Mix_GetError());
}

void SdlAudio::playBackground(const AudioClipPtr& clip, bool loop) {
    if (!open_ || !clip) return;
    // A decoded background file is large: only the one on the channel stays decoded.
    if (background_ && background_ != clip.get()) {
        const auto old = cache_.find(background_);
        if (old != cache_.end() && old->second.clip->samples.empty()) {
            Mix_HaltChannel(kBackgroundChannel);
            Mix_FreeChunk(old->second.chunk);
            cache_.erase(old);
        }
    }
    background_ = clip.get();
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return;
    if (Mix_PlayChannel(kBackgroundChannel, chunk, loop ? -1 : 0) < 0)
        log_.error("background sound '" + clip->name + "' cannot play: " + Mix_GetError());
}

void SdlAudio::stopBackground() {
    if (open_) Mix_HaltChannel(kBackgroundChannel);
}

bool SdlAudio::backgroundPlaying() const { return open_ && Mix_Playing(kBackgroundChannel) != 0; }

}  // namespace grove
