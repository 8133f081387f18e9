#include "platform/sdl/SdlAudio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace grove {

namespace {
constexpr int kBackgroundChannel = 0;

// A file tagged LOOPSTART and LOOPLENGTH (in frames of the file's rate) plays as that span only:
// our loops carry a little of themselves wrapped on each side, so the codec's edges never reach
// the joint. The decoded chunk, already at the device's rate, is cut down to the span.
void keepLoopSpan(Mix_Chunk* chunk, const std::string& path, int deviceRate, int deviceChannels) {
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return;  // not Ogg Vorbis: nothing tagged
    vorbis_comment* vc = ov_comment(&vf, -1);
    const vorbis_info* vi = ov_info(&vf, -1);
    const char* start = vc ? vorbis_comment_query(vc, "LOOPSTART", 0) : nullptr;
    const char* length = vc ? vorbis_comment_query(vc, "LOOPLENGTH", 0) : nullptr;
    const double scale = vi && vi->rate > 0 ? double(deviceRate) / double(vi->rate) : 0.0;
    const unsigned long from = start ? std::strtoul(start, nullptr, 10) : 0;
    const unsigned long count = length ? std::strtoul(length, nullptr, 10) : 0;
    ov_clear(&vf);
    if (!start || !length || count == 0 || scale <= 0) return;
    const size_t frameBytes = size_t(deviceChannels) * sizeof(int16_t);
    const size_t first = size_t(std::llround(double(from) * scale)), frames = size_t(std::llround(double(count) * scale));
    if ((first + frames) * frameBytes > chunk->alen) return;  // tags past the audio: play it whole
    std::memmove(chunk->abuf, chunk->abuf + first * frameBytes, frames * frameBytes);
    chunk->alen = Uint32(frames * frameBytes);
}
}  // namespace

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
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        log_.error(std::string("audio: Ogg Vorbis clips cannot be decoded: ") + Mix_GetError());
    Mix_AllocateChannels(kMixChannels);
    Mix_ReserveChannels(1);  // channel 0: the background, never taken by a one-shot
    log_.info("audio open: " + std::to_string(rate_) + " Hz, " + std::to_string(channels_) + " channels");
}

SdlAudio::~SdlAudio() {
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& [key, cached] : cache_) Mix_FreeChunk(cached.chunk);
        cache_.clear();
        freeBackground();
        for (auto& [channel, chunk] : oneShots_) Mix_FreeChunk(chunk);
        oneShots_.clear();
        Mix_CloseAudio();
        Mix_Quit();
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

Mix_Chunk* SdlAudio::decode(const AudioClip& clip) {
    Mix_Chunk* chunk = Mix_LoadWAV(clip.path.c_str());
    if (!chunk) {
        log_.error("sound '" + clip.name + "' cannot be decoded from " + clip.path + ": " + Mix_GetError());
        return nullptr;
    }
    keepLoopSpan(chunk, clip.path, rate_, channels_);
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

void SdlAudio::freeBackground() {
    if (!background_) return;
    Mix_HaltChannel(kBackgroundChannel);
    Mix_FreeChunk(background_);
    background_ = nullptr;
}

size_t SdlAudio::decodedClips() {
    if (!open_) return 0;
    sweepOneShots();
    return oneShots_.size() + (background_ ? 1 : 0);
}

size_t SdlAudio::decodedBytes() {
    if (!open_) return 0;
    sweepOneShots();
    size_t bytes = background_ ? background_->alen : 0;
    for (auto& [channel, chunk] : oneShots_) bytes += chunk->alen;
    return bytes;
}

namespace {
bool isFileClip(const AudioClip& clip) { return clip.samples.empty() && !clip.path.empty(); }
bool isSilent(const AudioClip& clip) { return clip.samples.empty() && clip.path.empty(); }
}  // namespace

void SdlAudio::playOneShot(const AudioClipPtr& clip) {
    if (!open_ || !clip || isSilent(*clip)) return;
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
        Mix_FreeChunk(chunk);
        return;
    }
    oneShots_[channel] = chunk;  // the channel was free, so nothing of its own is held there
}

void SdlAudio::playBackground(const AudioClipPtr& clip, bool loop) {
    if (!open_ || !clip) return;
    sweepOneShots();
    if (isSilent(*clip)) {  // a clip without sound replaces what plays with silence
        Mix_HaltChannel(kBackgroundChannel);
        freeBackground();
        return;
    }
    Mix_Chunk* chunk = nullptr;
    if (!isFileClip(*clip)) {
        chunk = chunkFor(clip);
        if (!chunk) return;
        freeBackground();
    } else {
        // The old loop goes before the new one is decoded, so two loops are never held at once.
        freeBackground();
        chunk = background_ = decode(*clip);
        if (!chunk) return;
    }
    if (Mix_PlayChannel(kBackgroundChannel, chunk, loop ? -1 : 0) < 0)
        log_.error("background sound '" + clip->name + "' cannot play: " + Mix_GetError());
}

void SdlAudio::stopBackground() {
    if (!open_) return;
    Mix_HaltChannel(kBackgroundChannel);
    freeBackground();
}

bool SdlAudio::backgroundPlaying() const { return open_ && Mix_Playing(kBackgroundChannel) != 0; }

}  // namespace grove
