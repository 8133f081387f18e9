#pragma once
// An option of the tree choice window: a tap makes its tree the one that grows, and the tree
// window shows it at once; a tap on the chosen tree changes nothing but still saves.
#include "appearance/OptionSwitch.hpp"

namespace grove {

class DataManager;
class LanguageManager;
class ModelManager;
class TreeSetting;
class UIManager;

class TreeSettingSwitch : public OptionSwitch {
public:
    int TreeId = 0;  // scene content: the tree kind this option offers
    UIManager* uiManager = nullptr;
    ModelManager* modelManager = nullptr;
    DataManager* dataManager = nullptr;
    TreeSetting* treeSetting = nullptr;
    LanguageManager* languageManager = nullptr;

    void awake() override;
    void start() override { DrowColor(); }
    // Binds the settings record again on every call.
    void intUI() override;
    void SwitchBtnClick() override;
    // Writes the option's caption: word 90001 plus the cell index, into the cell's "Text".
    void DrowColor();

protected:
    bool chosen() override;
    void choose() override;
    void chooseAgain() override {}
    void refreshWindow() override;
    void applied() override;
    void save() override;
};

}  // namespace grove
