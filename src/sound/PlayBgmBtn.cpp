#include "sound/PlayBgmBtn.hpp"

#include "appearance/OptionCell.hpp"
#include "appearance/OptionSwitch.hpp"
#include "engine/Node.hpp"
#include "engine/SoundPlayer.hpp"
#include "sound/AudioManager.hpp"

namespace grove {

void PlayBgmBtn::PlayBgmBtnClick() {
    if (_isPlaying) {
        // audioManager was bound by the press that set the flag.
        audioManager->StopBgm();
        _isPlaying = false;
        return;
    }
    const int id = optionCellIndex(node());
    audioManager = bindTo<AudioManager>(*this, "AudioManager", "PlayBgmBtn");
    audioManager->StopBgm();
    audioManager->TryPlayBgm(id);
    _isPlaying = true;
    previewId_ = id;
}

// Whether the background player is playing this button's own sound because of its press.
bool PlayBgmBtn::previewSounds() const {
    if (!_isPlaying || !audioManager || !audioManager->bgmAudio) return false;
    const SoundPlayer& p = *audioManager->bgmAudio;
    const int id = previewId_;
    return p.isPlaying() && id >= 0 && size_t(id) < audioManager->bgmClip.size() &&
           p.clip() == audioManager->bgmClip[size_t(id)];
}

void PlayBgmBtn::update() {
    if (!PlayingIcon || !IdleIcon) return;
    const bool playing = previewSounds();
    if (PlayingIcon->activeSelf() != playing) PlayingIcon->setActive(playing);
    if (IdleIcon->activeSelf() == playing) IdleIcon->setActive(!playing);
}

}  // namespace grove
