#pragma once
// An option of the background-sound window. A tap chooses its sound and plays it at once in
// place of whatever the background player played; a tap on the chosen one stops the sound and
// chooses none (-1).
#include "appearance/OptionSwitch.hpp"

namespace grove {

class AudioManager;
class BgmSetting;
class DataManager;
class ModelManager;
class UIManager;

class BgmSettingSwitch : public OptionSwitch {
public:
    int clipId = 0;  // scene content: the background sound id, the same as the cell's name
    UIManager* uiManager = nullptr;
    ModelManager* modelManager = nullptr;
    BgmSetting* bgmSetting = nullptr;
    AudioManager* audioManager = nullptr;
    DataManager* dataManager = nullptr;

    void awake() override;

protected:
    bool chosen() override;
    void choose() override;
    void chooseAgain() override;
    void refreshWindow() override;
    void save() override;
};

}  // namespace grove
