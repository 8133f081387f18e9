/*
 * Makes a tap on a sound option change both the stored clip id and what the player does. The
 * shared preview state is cleared on either path, so the window does not take the chosen sound for
 * a preview.
 */
#include "appearance/BgmSettingSwitch.hpp"

#include "appearance/BgmSetting.hpp"
#include "screen/UIManager.hpp"
#include "settings/DataManager.hpp"
#include "settings/ModelManager.hpp"
#include "sound/AudioManager.hpp"

namespace grove {

void BgmSettingSwitch::awake() {
    uiManager = bindTo<UIManager>(*this, "UIManager", "BgmSettingSwitch");
    modelManager = bindTo<ModelManager>(*this, "ModelManager", "BgmSettingSwitch");
    bgmSetting = bindTo<BgmSetting>(*this, "BgmSettingWin", "BgmSettingSwitch");
    audioManager = bindTo<AudioManager>(*this, "AudioManager", "BgmSettingSwitch");
    dataManager = bindTo<DataManager>(*this, "DataManager", "BgmSettingSwitch");
    intUI();
}

bool BgmSettingSwitch::chosen() { return clipId == modelManager->BgmClipId; }

void BgmSettingSwitch::choose() {
    // PlayBgm takes no id, so the choice is stored before it is called.
    modelManager->BgmClipId = clipId;
    // If clip 2 was previewed and then chosen, a preview id left at 2 would make the next preview
    // press on it stop the chosen sound.
    bgmSetting->endPreview();
    audioManager->PlayBgm();
}

void BgmSettingSwitch::chooseAgain() {
    modelManager->BgmClipId = -1;
    bgmSetting->endPreview();
    audioManager->StopBgm();
}

void BgmSettingSwitch::refreshWindow() { bgmSetting->intUI(); }
void BgmSettingSwitch::save() { dataManager->SetData(); }

}  // namespace grove
