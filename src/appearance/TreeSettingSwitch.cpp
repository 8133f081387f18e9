/*
 * Links one tree option to TreeId in the ModelManager. Awake binds and marks the option, start
 * captions it, and a tap passes through OptionSwitch to write the setting, re-mark the window,
 * update the tree image and save.
 */
#include "appearance/TreeSettingSwitch.hpp"

#include "appearance/OptionCell.hpp"
#include "appearance/TreeSetting.hpp"
#include "engine/Label.hpp"
#include "engine/Node.hpp"
#include "language/LanguageManager.hpp"
#include "screen/UIManager.hpp"
#include "settings/DataManager.hpp"
#include "settings/ModelManager.hpp"

namespace grove {

void TreeSettingSwitch::awake() {
    uiManager = bindTo<UIManager>(*this, "UIManager", "TreeSettingSwitch");
    modelManager = bindTo<ModelManager>(*this, "ModelManager", "TreeSettingSwitch");
    // The window is looked up under this object name, not its class name; bindTo throws if the two
    // do not meet in the scene.
    treeSetting = bindTo<TreeSetting>(*this, "AlarmTreeSettingWin", "TreeSettingSwitch");
    dataManager = bindTo<DataManager>(*this, "DataManager", "TreeSettingSwitch");
    intUI();
}

void TreeSettingSwitch::intUI() {
    // chosen() dereferences modelManager, so binding here lets the window mark this option even
    // before its awake has run.
    modelManager = bindTo<ModelManager>(*this, "ModelManager", "TreeSettingSwitch");
    OptionSwitch::intUI();
}

void TreeSettingSwitch::SwitchBtnClick() {
    services().log->info("SwitchBtnClick");
    OptionSwitch::SwitchBtnClick();
}

bool TreeSettingSwitch::chosen() { return TreeId == modelManager->TreeId; }
void TreeSettingSwitch::choose() { modelManager->TreeId = TreeId; }
void TreeSettingSwitch::refreshWindow() { treeSetting->intUI(); }

void TreeSettingSwitch::applied() {
    services().log->info("modelManager.TreeId:" + std::to_string(modelManager->TreeId));
    uiManager->SetTreeImage();
}

void TreeSettingSwitch::save() { dataManager->SetData(); }

void TreeSettingSwitch::DrowColor() {
    Node* c = optionCell(node());
    const int index = optionCellIndex(node());
    for (Node* child : c->children()) {
        if (child->name() != "Text") continue;
        languageManager = bindTo<LanguageManager>(*this, "LanguageManager", "TreeSettingSwitch");
        // Index 2 gives word 90003. The names use a different block of words from the window's
        // title, 130000.
        if (Label* l = child->get<Label>()) l->setText(languageManager->ShowWord(90001 + index));
    }
}

}  // namespace grove
