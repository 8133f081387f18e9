/*
 * Supplies the font window's steps for the tap sequence that OptionSwitch runs. The chosen font is
 * held once, as FontId in the ModelManager, and each option compares its own FontId with it.
 */
#include "appearance/FontSettingSwitch.hpp"

#include <string>

#include "appearance/FontSetting.hpp"
#include "screen/UIManager.hpp"
#include "settings/DataManager.hpp"
#include "settings/ModelManager.hpp"

namespace grove {

void FontSettingSwitch::awake() {
    uiManager = bindTo<UIManager>(*this, "UIManager", "FontSettingSwitch");
    modelManager = bindTo<ModelManager>(*this, "ModelManager", "FontSettingSwitch");
    fontSetting = bindTo<FontSetting>(*this, "FontSettingWin", "FontSettingSwitch");
    dataManager = bindTo<DataManager>(*this, "DataManager", "FontSettingSwitch");
    // Marking dereferences modelManager, so it has to follow the bindings.
    intUI();
}

void FontSettingSwitch::intUI() {
    OptionSwitch::intUI();
    services().log->info("modelManager.FontId:  " + std::to_string(modelManager->FontId));
}

bool FontSettingSwitch::chosen() { return FontId == modelManager->FontId; }
void FontSettingSwitch::choose() { modelManager->FontId = FontId; }
// On the option whose FontId is 0 this rewrites the same value, and the refresh marks it again.
void FontSettingSwitch::chooseAgain() { modelManager->FontId = 0; }
void FontSettingSwitch::refreshWindow() { fontSetting->intUI(); }
void FontSettingSwitch::applied() { uiManager->SetFonts(); }
void FontSettingSwitch::save() { dataManager->SetData(); }

}  // namespace grove
