#pragma once
// An option of the language window. A tap sets the display language to its own text and
// re-captions the app through the main-screen refresh; a tap on the chosen one changes nothing
// but still refreshes and saves.
#include <string>

#include "appearance/OptionSwitch.hpp"

namespace grove {

class DataManager;
class LanguageManager;
class LanguageSetting;
class ModelManager;
class UIManager;

class LanguageSettingSwitch : public OptionSwitch {
public:
    std::string languageStr;  // scene content: "English" or "Chinese"
    UIManager* uiManager = nullptr;
    ModelManager* modelManager = nullptr;
    LanguageSetting* languageSetting = nullptr;
    DataManager* dataManager = nullptr;
    LanguageManager* languageManager = nullptr;

    void awake() override;
    // Writes the option's caption: word 100001 plus the cell index, into the cell's "Text".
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
