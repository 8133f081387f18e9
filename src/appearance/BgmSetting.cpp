/*
 * Marks and names the background sounds and runs their shared preview. A preview press goes
 * through togglePreview, which asks previewPlays about the player before stopping it. The
 * remembered id alone is never taken as proof of playing.
 */
#include "appearance/BgmSetting.hpp"

#include "appearance/OptionSwitch.hpp"
#include "engine/SoundPlayer.hpp"
#include "engine/Label.hpp"
#include "language/LanguageManager.hpp"
#include "screen/UIManager.hpp"
#include "settings/ModelManager.hpp"
#include "sound/AudioManager.hpp"

namespace grove {

void BgmSetting::start() {
    uiManager = bindTo<UIManager>(*this, "UIManager", "BgmSetting");
    modelManager = bindTo<ModelManager>(*this, "ModelManager", "BgmSetting");
    intUI();
}

void BgmSetting::intUI() { OptionSwitch::markAll(sound); }

void BgmSetting::IntLanguage() {
    languageManager = bindTo<LanguageManager>(*this, "LanguageManager", "BgmSetting");
    if (title) title->setText(languageManager->ShowWord(40000));
    // A null label is skipped but keeps its place, so soundName[3] always gets word 40004.
    for (size_t i = 0; i < soundName.size(); ++i)
        if (soundName[i]) soundName[i]->setText(languageManager->ShowWord(40001 + int(i)));
}

bool BgmSetting::previewPlays(int id) const {
    // Negative ids are refused first, since -1 would otherwise equal the "no preview" state.
    if (id < 0 || id != previewId_ || !audioManager_ || !audioManager_->bgmAudio) return false;
    const SoundPlayer& p = *audioManager_->bgmAudio;
    // The clip is compared too, so the answer turns false once the player stops or moves to
    // another sound.
    return p.isPlaying() && size_t(id) < audioManager_->bgmClip.size() && p.clip() == audioManager_->bgmClip[size_t(id)];
}

void BgmSetting::togglePreview(int id) {
    audioManager_ = bindTo<AudioManager>(*this, "AudioManager", "BgmSetting");
    // This must be asked before StopBgm, which ends the playing it tests for. With 2 previewing,
    // pressing 2 only stops it, while pressing 3 stops 2 and starts 3.
    const bool stop = previewPlays(id);
    audioManager_->StopBgm();
    previewId_ = -1;
    if (stop) return;
    audioManager_->TryPlayBgm(id);
    previewId_ = id;
}

}  // namespace grove
