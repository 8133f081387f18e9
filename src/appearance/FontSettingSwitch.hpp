#pragma once
// An option of the font window. A tap sets the digit font; a tap on the chosen one returns to
// font 0.
#include "appearance/OptionSwitch.hpp"

namespace grove {

class DataManager;
class FontSetting;
class ModelManager;
class UIManager;

class FontSettingSwitch : public OptionSwitch {
public:
    int FontId = 0;  // scene content: the font index
    UIManager* uiManager = nullptr;
    ModelManager* modelManager = nullptr;
    FontSetting* fontSetting = nullptr;
    DataManager* dataManager = nullptr;

    void awake() override;
    void intUI() override;

protected:
    bool chosen() override;
    void choose() override;
    void chooseAgain() override;
    void refreshWindow() override;
    void applied() override;
    void save() override;
};

}  // namespace grove
