#pragma once
// One duration button of the focus-time window. Tapping it starts a focus period of its minutes
// from now (replacing one that runs with another length); tapping the running one cancels it.
#include "engine/Component.hpp"

namespace grove {

class AlarmTimeSetting;
class DataManager;
class MainScreen;
class ModelManager;
class Node;

class TomatoClockSwitch : public Component {
public:
    Node* SwitchOnBtn = nullptr;
    Node* SwitchOffBtn = nullptr;
    bool SwitchState = false;
    int Time = 0;  // this button's minutes
    MainScreen* uiManager = nullptr;
    ModelManager* modelManager = nullptr;
    AlarmTimeSetting* alarmTimeSetting = nullptr;
    DataManager* dataManager = nullptr;

    void start() override;

    void SwitchBtnClick();
    void intUI();
    void SwitchBtnDisplay();
};

}  // namespace grove
