#pragma once
// An option of the clock-face window. A tap shows its face through the main-screen refresh; a
// tap on the chosen face keeps it chosen (and still refreshes and saves).
#include "appearance/OptionSwitch.hpp"

namespace grove {

class ClockStyleSetting;
class DataManager;
class ModelManager;
class UIManager;

class ClockStyleSettingSwitch : public OptionSwitch {
public:
    int ClockStyleId = 0;  // scene content: the face index
    ClockStyleSetting* clockStyleSetting = nullptr;
    UIManager* uiManager = nullptr;
    ModelManager* modelManager = nullptr;
    DataManager* dataManager = nullptr;

    void start() override { intUI(); }
    // Binds its references on every call, then marks itself.
    void intUI() override;
    void SwitchBtnClick() override;
    // While selected, the setting takes this option's face.
    void setClockStyleId();

protected:
    bool chosen() override;
    void choose() override {}
    void chooseAgain() override {}
    void refreshWindow() override;
    void applied() override;
    void save() override;
};

}  // namespace grove
