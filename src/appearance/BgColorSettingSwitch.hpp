#pragma once
// An option of the background-colour window, valued by its cell's name (a palette index).
#include "appearance/ColorOptionSwitch.hpp"

namespace grove {

class DataManager;
class ModelManager;
class UIManager;
class BgColorSetting;

class BgColorSettingSwitch : public ColorOptionSwitch {
public:
    int BgColorId = 0;  // the option's value: the palette index its cell is named by
    UIManager* uiManager = nullptr;
    ModelManager* modelManager = nullptr;
    BgColorSetting* bgColorSetting = nullptr;
    DataManager* dataManager = nullptr;

    void awake() override;
    void start() override;
    // The option's value from its cell's name.
    void SetBgColorId();

protected:
    bool chosen() override;
    void choose() override;
    void chooseAgain() override;
    void refreshWindow() override;
    void applied() override;
    void save() override;
    int wordBase() const override { return 80001; }
    const char* className() const override { return "BgColorSettingSwitch"; }
};

}  // namespace grove
