/*
 * Ties one palette cell to the stored background colour. start() binds the managers, takes the
 * cell's index as the option's value, then marks and draws the option. From then on the hooks
 * compare that value with modelManager->BgColorId, overwrite the setting, and pass the change to
 * the window, the screen and the store.
 */
#include "appearance/BgColorSettingSwitch.hpp"

#include <string>

#include "appearance/ColorManager.hpp"
#include "appearance/OptionCell.hpp"
#include "appearance/BgColorSetting.hpp"
#include "screen/UIManager.hpp"
#include "settings/DataManager.hpp"
#include "settings/ModelManager.hpp"

namespace grove {

void BgColorSettingSwitch::awake() {
    services().log->info("BgColorSettingSwitch Awake");
    modelManager = bindTo<ModelManager>(*this, "ModelManager", "BgColorSettingSwitch");
}

void BgColorSettingSwitch::start() {
    services().log->info("BgColorSettingSwitch Start");
    uiManager = bindTo<UIManager>(*this, "UIManager", "BgColorSettingSwitch");
    modelManager = bindTo<ModelManager>(*this, "ModelManager", "BgColorSettingSwitch");
    bgColorSetting = bindTo<BgColorSetting>(*this, "BgColorSettingWin", "BgColorSettingSwitch");
    dataManager = bindTo<DataManager>(*this, "DataManager", "BgColorSettingSwitch");
    colorManager = bindTo<ColorManager>(*this, "ColorManager", "BgColorSettingSwitch");
    // The value must be read before intUI, since chosen() compares it; until then it is 0 and
    // would match a stored colour 0.
    SetBgColorId();
    intUI();
    DrowColor();
}

void BgColorSettingSwitch::SetBgColorId() { BgColorId = optionCellIndex(node()); }

bool BgColorSettingSwitch::chosen() { return BgColorId == modelManager->BgColorId; }
void BgColorSettingSwitch::choose() { modelManager->BgColorId = BgColorId; }

void BgColorSettingSwitch::chooseAgain() {
    // Some colour stays chosen: a tap on chosen cell 5 stores 1, and a tap on chosen cell 1 stores
    // 1 again.
    modelManager->BgColorId = 1;
}

void BgColorSettingSwitch::refreshWindow() { bgColorSetting->intUI(); }

void BgColorSettingSwitch::applied() {
    services().log->info("modelManager.BgColorId:" + std::to_string(modelManager->BgColorId));
    uiManager->SetBgColor();
}

void BgColorSettingSwitch::save() { dataManager->SetData(); }

}  // namespace grove
