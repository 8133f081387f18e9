/*
 * Ties one alarm-sound option to the shared AlmClipId in ModelManager: the option counts as chosen
 * while its clipId equals that value, and saving goes through DataManager.
 */
#include "appearance/AlarmAudioSettingSwitch.hpp"

#include "appearance/AlarmAudioSetting.hpp"
#include "screen/UIManager.hpp"
#include "settings/DataManager.hpp"
#include "settings/ModelManager.hpp"

namespace grove {

void AlarmAudioSettingSwitch::start() {
    uiManager = bindTo<UIManager>(*this, "UIManager", "AlarmAudioSettingSwitch");
    modelManager = bindTo<ModelManager>(*this, "ModelManager", "AlarmAudioSettingSwitch");
    alarmAudioSetting = bindTo<AlarmAudioSetting>(*this, "AlarmAudioSettingWin", "AlarmAudioSettingSwitch");
    dataManager = bindTo<DataManager>(*this, "DataManager", "AlarmAudioSettingSwitch");
    intUI();
}

void AlarmAudioSettingSwitch::intUI() {
    // chosen() uses modelManager unchecked, so it is bound before the base class's part, even if
    // start() has not run yet.
    modelManager = bindTo<ModelManager>(*this, "ModelManager", "AlarmAudioSettingSwitch");
    OptionSwitch::intUI();
}

bool AlarmAudioSettingSwitch::chosen() { return clipId == modelManager->AlmClipId; }
void AlarmAudioSettingSwitch::choose() { modelManager->AlmClipId = clipId; }
void AlarmAudioSettingSwitch::chooseAgain() { modelManager->AlmClipId = -1; }
// Marks the whole list again, so the option chosen before is updated too.
void AlarmAudioSettingSwitch::refreshWindow() { alarmAudioSetting->intUI(); }
void AlarmAudioSettingSwitch::save() { dataManager->SetData(); }

}  // namespace grove
