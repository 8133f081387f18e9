/*
 * Forwards playback to the scene's audio output, looked up on each call; without a scene or an
 * output, nothing sounds.
 */
#include "engine/SoundPlayer.hpp"

#include "engine/Scene.hpp"

namespace grove {

void SoundPlayer::play() {
    AudioOutput* out = scene() ? scene()->services().audio : nullptr;
    if (!out || !clip_) return;
    out->playBackground(clip_, loop_);
    playing_ = true;
}

void SoundPlayer::stop() {
    AudioOutput* out = scene() ? scene()->services().audio : nullptr;
    if (out) out->stopBackground();
    playing_ = false;
}

// The output's state alone is not enough: playing_ keeps a player that started nothing from
// reporting background sound begun elsewhere.
bool SoundPlayer::isPlaying() const {
    AudioOutput* out = scene() ? scene()->services().audio : nullptr;
    return playing_ && out && out->backgroundPlaying();
}

void SoundPlayer::playOneShot(const AudioClipPtr& clip) {
    AudioOutput* out = scene() ? scene()->services().audio : nullptr;
    if (out && clip) out->playOneShot(clip);
}

// The copy starts out not playing.
std::unique_ptr<Component> SoundPlayer::clone(const CloneMap&) const {
    auto s = std::make_unique<SoundPlayer>();
    s->clip_ = clip_;
    s->loop_ = loop_;
    return s;
}

}  // namespace grove
