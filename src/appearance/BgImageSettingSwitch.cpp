/*
 * Links one picture option to the stored picture index. awake() binds what the hooks use and marks
 * the option; start() writes its caption, which the window's IntLanguage writes again through the
 * same DrowColor. The hooks then read or replace modelManager->BgImageId and hand the result to
 * the window, the screen and the store.
 */
#include "appearance/BgImageSettingSwitch.hpp"

#include <string>

#include "appearance/BgImageSetting.hpp"
#include "appearance/OptionCell.hpp"
#include "engine/Label.hpp"
#include "engine/Node.hpp"
#include "language/LanguageManager.hpp"
#include "screen/UIManager.hpp"
#include "settings/DataManager.hpp"
#include "settings/ModelManager.hpp"

namespace grove {

void BgImageSettingSwitch::awake() {
    uiManager = bindTo<UIManager>(*this, "UIManager", "BgImageSettingSwitch");
    modelManager = bindTo<ModelManager>(*this, "ModelManager", "BgImageSettingSwitch");
    bgImageSetting = bindTo<BgImageSetting>(*this, "BgImageSettingWin", "BgImageSettingSwitch");
    dataManager = bindTo<DataManager>(*this, "DataManager", "BgImageSettingSwitch");
    // Marking comes last because chosen() dereferences modelManager.
    intUI();
}

void BgImageSettingSwitch::start() { DrowColor(); }

bool BgImageSettingSwitch::chosen() { return BgImageId == modelManager->BgImageId; }
void BgImageSettingSwitch::choose() { modelManager->BgImageId = BgImageId; }
// -1 is the one value outside the picture indices that BgImage accepts silently, and it leaves all
// pictures hidden.
void BgImageSettingSwitch::chooseAgain() { modelManager->BgImageId = -1; }
void BgImageSettingSwitch::refreshWindow() { bgImageSetting->intUI(); }

void BgImageSettingSwitch::applied() {
    services().log->info("modelManager.BgImageId:" + std::to_string(modelManager->BgImageId));
    uiManager->SetBgImage();
}

void BgImageSettingSwitch::save() { dataManager->SetData(); }

void BgImageSettingSwitch::DrowColor() {
    Node* cell = optionCell(node());
    // The caption follows the cell's index, not BgImageId, so the two must be kept in step in the
    // scene. Cell 2 gets word 90003.
    const int index = optionCellIndex(node());
    for (Node* child : cell->children()) {
        if (child->name() != "Text") continue;
        languageManager = bindTo<LanguageManager>(*this, "LanguageManager", "BgImageSettingSwitch");
        if (Label* l = child->get<Label>()) l->setText(languageManager->ShowWord(90001 + index));
    }
}

}  // namespace grove
