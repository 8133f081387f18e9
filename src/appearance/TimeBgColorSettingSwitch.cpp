/*
 * Binds a panel colour option to TimeBgColorId in the ModelManager, taking the option's own value
 * from its cell. Setup is split: awake binds only the settings record, and start binds the rest,
 * reads the value, marks and draws.
 */
#include "appearance/TimeBgColorSettingSwitch.hpp"

#include <string>

#include "appearance/ColorManager.hpp"
#include "appearance/OptionCell.hpp"
#include "appearance/TimeBgSetting.hpp"
#include "screen/UIManager.hpp"
#include "settings/DataManager.hpp"
#include "settings/ModelManager.hpp"

namespace grove {

void TimeBgColorSettingSwitch::awake() {
    // Marking reads this pointer, so binding it in awake lets the window mark the option before
    // the option's own start.
    modelManager = bindTo<ModelManager>(*this, "ModelManager", "TimeBgColorSettingSwitch");
}

void TimeBgColorSettingSwitch::start() {
        uiManager = bindTo<UIManager>(*this, "UIManager", "TimeBgColorSettingSwitch");
    modelManager = bindTo<ModelManager>(*this, "ModelManager", "TimeBgColorSettingSwitch");
    timeBgSetting = bindTo<TimeBgSetting>(*this, "TimeBgSettingWin", "TimeBgColorSettingSwitch");
    dataManager = bindTo<DataManager>(*this, "DataManager", "TimeBgColorSettingSwitch");
    // Must precede intUI, which would otherwise compare the default 0 with the setting.
    SetBgColorId();
    intUI();
    DrowColor();
}

void TimeBgColorSettingSwitch::SetBgColorId() { TimeBgColorId = optionCellIndex(node()); }

bool TimeBgColorSettingSwitch::chosen() { return TimeBgColorId == modelManager->TimeBgColorId; }
void TimeBgColorSettingSwitch::choose() { modelManager->TimeBgColorId = TimeBgColorId; }

// With flip digits on, a second tap on entry 4 stores 1 and the refresh moves the mark to entry 1.
// A stored -1 equals no index from 0 up, so those options all show as off.
void TimeBgColorSettingSwitch::chooseAgain() {
    // With flip digits the panels return to entry 1; without, they become all but invisible.
    modelManager->TimeBgColorId = modelManager->FlipClcokMode == 1 ? 1 : -1;
}

void TimeBgColorSettingSwitch::refreshWindow() { timeBgSetting->intUI(); }

void TimeBgColorSettingSwitch::applied() {
    services().log->info("modelManager.TimeBgColorId:" + std::to_string(modelManager->TimeBgColorId));
    uiManager->SetTimeBgColor();
}

void TimeBgColorSettingSwitch::save() { dataManager->SetData(); }

}  // namespace grove
