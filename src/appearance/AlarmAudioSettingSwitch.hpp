#pragma once
// An option of the alarm-sound window. A tap chooses its sound as the alarm, or, on the chosen
// one, chooses no alarm sound (-1). A tap plays nothing; the preview button beside it does.
#include "appearance/OptionSwitch.hpp"

namespace grove {

class AlarmAudioSetting;
class DataManager;
class ModelManager;
class UIManager;

class AlarmAudioSettingSwitch : public OptionSwitch {
public:
    int clipId = 0;  // scene content: the alarm sound id, the same as the cell's name
    UIManager* uiManager = nullptr;
    ModelManager* modelManager = nullptr;
    AlarmAudioSetting* alarmAudioSetting = nullptr;
    DataManager* dataManager = nullptr;

    void start() override;
    void intUI() override;

protected:
    bool chosen() override;
    void choose() override;
    void chooseAgain() override;
    void refreshWindow() override;
    void save() override;
};

}  // namespace grove
