#pragma once
// The eight display toggles. Each keeps its own SwitchState, copied from its setting once when it
// starts; a click flips that state, shows it, writes it into the setting, refreshes the main
// screen and saves. A later change of the setting by other means does not reach the toggle.
#include "engine/Component.hpp"

namespace grove {

class DataManager;
class MainScreen;
class ModelManager;
class Node;

class DisplayToggle : public Component {
public:
    Node* SwitchOnBtn = nullptr;
    Node* SwitchOffBtn = nullptr;
    int SwitchState = 0;
    MainScreen* uiManager = nullptr;
    ModelManager* modelManager = nullptr;
    DataManager* dataManager = nullptr;

    void start() override { intUI(); }
    virtual void intUI();
    void SwitchBtnDisplay();
    virtual void SwitchBtnClick();

protected:
    // The setting this toggle is bound to.
    virtual int& setting() = 0;
    // Click step 3: write the state into the setting.
    virtual void writeSetting() { setting() = SwitchState; }
    void bindUi();
    void bindModel();
    void bindData();
};

// The faces with seconds are chosen by the clock face, so switching seconds while a flip face
// is shown also chooses that face's sibling of the same design: HMSWin (on) or HMWin (off),
// HMSWin2 (on) or HMWin1 (off). The digital and analog faces stay as they are.
class ShowSecondBtn : public DisplayToggle {
public:
    void setShowSecondMode() { setting() = SwitchState; }
protected:
    int& setting() override;
    void writeSetting() override;
};

class ShowWeekBtn : public DisplayToggle {
public:
    void setShowWeekMode() { setting() = SwitchState; }
protected:
    int& setting() override;
};

// Binds its store when it wakes, the others when it starts.
class ShowDayBtn : public DisplayToggle {
public:
    void awake() override;
    void intUI() override;
    void setShowDayMode() { setting() = SwitchState; }
protected:
    int& setting() override;
};

// Writes its setting through setShowCardLineMode, which logs the new value.
class ShowCardLineBtn : public DisplayToggle {
public:
    void setShowCardLineMode();
protected:
    int& setting() override;
    void writeSetting() override { setShowCardLineMode(); }
};

class Time24ModeSwitchBtn : public DisplayToggle {
public:
    void Hour24or12Mode() { setting() = SwitchState; }
protected:
    int& setting() override;
};

class FlipClockModeSwitchBtn : public DisplayToggle {
public:
    void FlipClockOrSimpleMode() { setting() = SwitchState; }
protected:
    int& setting() override;
};

// Both bind everything when they wake; their intUI only reads the setting.
class ShowAlarmBtn : public DisplayToggle {
public:
    void awake() override;
    void intUI() override;
    void setShowAlarmMode() { setting() = SwitchState; }
protected:
    int& setting() override;
};

class ShowAphorismBtn : public DisplayToggle {
public:
    void awake() override;
    void intUI() override;
    void setShowAphorism() { setting() = SwitchState; }
protected:
    int& setting() override;
};

}  // namespace grove
