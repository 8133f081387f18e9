/*
 * Ties one language option to the DisplayLanguage text in the ModelManager and captions it by its
 * cell's index. Marking needs awake's bindings; captioning finds the LanguageManager for itself.
 */
#include "appearance/LanguageSettingSwitch.hpp"

#include "appearance/LanguageSetting.hpp"
#include "appearance/OptionCell.hpp"
#include "engine/Label.hpp"
#include "engine/Node.hpp"
#include "language/LanguageManager.hpp"
#include "screen/UIManager.hpp"
#include "settings/DataManager.hpp"
#include "settings/ModelManager.hpp"

namespace grove {

void LanguageSettingSwitch::awake() {
    uiManager = bindTo<UIManager>(*this, "UIManager", "LanguageSettingSwitch");
    modelManager = bindTo<ModelManager>(*this, "ModelManager", "LanguageSettingSwitch");
    languageSetting = bindTo<LanguageSetting>(*this, "LanguageSettingWin", "LanguageSettingSwitch");
    dataManager = bindTo<DataManager>(*this, "DataManager", "LanguageSettingSwitch");
    intUI();
}

// An exact text comparison: a setting that differs even in case leaves the option unmarked.
bool LanguageSettingSwitch::chosen() { return languageStr == modelManager->DisplayLanguage; }
void LanguageSettingSwitch::choose() { modelManager->DisplayLanguage = languageStr; }
// A tap on the chosen option has cleared SwitchState but left the setting alone; this re-marking
// turns the mark on again.
void LanguageSettingSwitch::refreshWindow() { languageSetting->intUI(); }

void LanguageSettingSwitch::applied() {
    services().log->info("modelManager.DisplayLanguage:" + modelManager->DisplayLanguage);
    uiManager->intUI();
}

void LanguageSettingSwitch::save() { dataManager->SetData(); }

void LanguageSettingSwitch::DrowColor() {
    Node* c = optionCell(node());
    const int index = optionCellIndex(node());
    for (Node* child : c->children()) {
        if (child->name() != "Text") continue;
        languageManager = bindTo<LanguageManager>(*this, "LanguageManager", "LanguageSettingSwitch");
        // Index 1 gives word 100002, so the cells must be numbered in the order of the words.
        if (Label* l = child->get<Label>()) l->setText(languageManager->ShowWord(100001 + index));
    }
}

}  // namespace grove
