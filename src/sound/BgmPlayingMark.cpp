/*
 * Polls the background player on every update and switches the mark's node only when its state
 * differs; a missing manager or player counts as not playing.
 */
#include "sound/BgmPlayingMark.hpp"

#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "engine/SoundPlayer.hpp"
#include "sound/AudioManager.hpp"

namespace grove {

void BgmPlayingMark::start() {
    if (!audio_) audio_ = scene()->findComponent<AudioManager>("AudioManager");
    update();
}

void BgmPlayingMark::update() {
    if (!mark) return;
    const bool playing = audio_ && audio_->bgmAudio && audio_->bgmAudio->isPlaying();
    if (mark->activeSelf() != playing) mark->setActive(playing);
}

}  // namespace grove
