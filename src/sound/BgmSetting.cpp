/*
 * Picking an option and pressing a preview button drive the same player: a pick plays or stops the
 * chosen sound, and previewId_ remembers which preview took its place.
 */
#include "sound/BgmSetting.hpp"

#include "engine/SoundPlayer.hpp"
#include "options/OptionRows.hpp"
#include "settings/ModelManager.hpp"
#include "sound/AudioManager.hpp"

namespace grove {

BgmSetting::BgmSetting() : OptionList(BgmSettingRow) {}

void BgmSetting::picked() {
    if (!audioManager_) audioManager_ = bindTo<AudioManager>(*this, "AudioManager", "BgmSetting");
    previewId_ = -1;
    if (modelManager->BgmClipId == -1) audioManager_->StopBgm();
    else audioManager_->PlayBgm();
}

bool BgmSetting::previewPlays(int id) const {
    if (id < 0 || id != previewId_ || !audioManager_ || !audioManager_->bgmAudio) return false;
    const SoundPlayer& p = *audioManager_->bgmAudio;
    // The clip is compared too, since the player may have been given another sound after the
    // preview began.
    return p.isPlaying() && size_t(id) < audioManager_->bgmClip.size() && p.clip() == audioManager_->bgmClip[size_t(id)];
}

void BgmSetting::togglePreview(int id) {
    if (!audioManager_) audioManager_ = bindTo<AudioManager>(*this, "AudioManager", "BgmSetting");
    // Asked before StopBgm, because a stopped player would make every press look like a new
    // preview.
    const bool stop = previewPlays(id);
    audioManager_->StopBgm();
    previewId_ = -1;
    if (stop) return;
    audioManager_->TryPlayBgm(id);
    previewId_ = id;
}

}  // namespace grove
