/*
 * Connects one palette cell to the stored digit colour. awake() binds the references, reads the
 * value from the cell and marks the option; start() then draws it. On a tap the hooks replace
 * modelManager->FontColorId, and the window, the digits and the store are brought up to date from
 * it.
 */
#include "appearance/FontColorSettingSwitch.hpp"

#include <string>

#include "appearance/ColorManager.hpp"
#include "appearance/OptionCell.hpp"
#include "appearance/FontColorSetting.hpp"
#include "screen/UIManager.hpp"
#include "settings/DataManager.hpp"
#include "settings/ModelManager.hpp"

namespace grove {

void FontColorSettingSwitch::awake() {
    uiManager = bindTo<UIManager>(*this, "UIManager", "FontColorSettingSwitch");
    modelManager = bindTo<ModelManager>(*this, "ModelManager", "FontColorSettingSwitch");
    fontColorSetting = bindTo<FontColorSetting>(*this, "FontColorSettingWin", "FontColorSettingSwitch");
    dataManager = bindTo<DataManager>(*this, "DataManager", "FontColorSettingSwitch");
    // Needed before intUI: with the value still unread, the mark would be judged by the wrong
    // colour.
    SetFontColorId();
    intUI();
}

void FontColorSettingSwitch::start() { DrowColor(); }

void FontColorSettingSwitch::SetFontColorId() { FontColorId = optionCellIndex(node()); }

bool FontColorSettingSwitch::chosen() { return FontColorId == modelManager->FontColorId; }
void FontColorSettingSwitch::choose() { modelManager->FontColorId = FontColorId; }

void FontColorSettingSwitch::chooseAgain() {
    // Entry 0 is the default, so a tap on chosen cell 0 leaves it chosen.
    modelManager->FontColorId = 0;
}

void FontColorSettingSwitch::refreshWindow() { fontColorSetting->intUI(); }

void FontColorSettingSwitch::applied() {
    services().log->info("modelManager.FontColorId:" + std::to_string(modelManager->FontColorId));
    // Takes no colour, so the setting must already hold the new index.
    uiManager->SetFontsColor();
}

void FontColorSettingSwitch::save() { dataManager->SetData(); }

}  // namespace grove
