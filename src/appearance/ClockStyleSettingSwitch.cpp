/*
 * Stores a tapped clock face and redraws the main screen with it. intUI binds the references and
 * marks the option, so it has to run before a tap is handled. SwitchBtnClick does the whole tap
 * itself, which is why choose and chooseAgain are empty.
 */
#include "appearance/ClockStyleSettingSwitch.hpp"

#include "appearance/ClockStyleSetting.hpp"
#include "screen/UIManager.hpp"
#include "settings/DataManager.hpp"
#include "settings/ModelManager.hpp"

namespace grove {

void ClockStyleSettingSwitch::intUI() {
    uiManager = bindTo<UIManager>(*this, "UIManager", "ClockStyleSettingSwitch");
    modelManager = bindTo<ModelManager>(*this, "ModelManager", "ClockStyleSettingSwitch");
    dataManager = bindTo<DataManager>(*this, "DataManager", "ClockStyleSettingSwitch");
    clockStyleSetting = bindTo<ClockStyleSetting>(*this, "ClockStyleSettingWin", "ClockStyleSettingSwitch");
    OptionSwitch::intUI();
}

bool ClockStyleSettingSwitch::chosen() { return ClockStyleId == modelManager->ClockStyleId; }

// A tap never clears the mark: the face shown is always one of the seven.
void ClockStyleSettingSwitch::SwitchBtnClick() {
    // The state is only ever raised here; another option's mark is left to refreshWindow.
    if (!SwitchState) SwitchState = true;
    SwitchBtnDisplay();
    // The id is stored before the three calls below: the window marks by it, the screen is
    // refreshed for it, and the store then saves it.
    setClockStyleId();
    refreshWindow();
    applied();
    save();
}

void ClockStyleSettingSwitch::setClockStyleId() {
    if (SwitchState) modelManager->ClockStyleId = ClockStyleId;
}

void ClockStyleSettingSwitch::refreshWindow() { clockStyleSetting->intUI(); }
void ClockStyleSettingSwitch::applied() { uiManager->intUI(); }
void ClockStyleSettingSwitch::save() { dataManager->SetData(); }

}  // namespace grove
