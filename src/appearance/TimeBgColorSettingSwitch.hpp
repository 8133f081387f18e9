#pragma once
// An option of the card-colour window, valued by its cell's name (a palette index).
#include "appearance/ColorOptionSwitch.hpp"

namespace grove {

class DataManager;
class ModelManager;
class UIManager;
class TimeBgSetting;

class TimeBgColorSettingSwitch : public ColorOptionSwitch {
public:
    int TimeBgColorId = 0;  // the option's value: the palette index its cell is named by
    UIManager* uiManager = nullptr;
    ModelManager* modelManager = nullptr;
    TimeBgSetting* timeBgSetting = nullptr;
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
    int wordBase() const override { return 70001; }
    const char* className() const override { return "TimeBgColorSettingSwitch"; }
};

}  // namespace grove
