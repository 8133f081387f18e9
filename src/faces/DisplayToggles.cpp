/*
 * Runs every toggle through one shared click path in the base class, while each subclass supplies
 * setting(), a reference straight into the settings record. Assigning through that reference
 * changes the record itself, which the main screen and the store are then told about. modelManager
 * therefore has to be bound before setting() is first used, or need() throws.
 */
#include "faces/DisplayToggles.hpp"

#include <stdexcept>

#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "settings/DataManager.hpp"
#include "settings/ModelManager.hpp"
#include "ui/MainScreen.hpp"

namespace grove {

namespace {
ModelManager& need(ModelManager* m) {
    if (!m) throw std::runtime_error("a display toggle has no settings record (object \"ModelManager\")");
    return *m;
}
}  // namespace

// A pointer that is already set is kept, so calling these again costs no second search.
void DisplayToggle::bindUi() { if (!uiManager) uiManager = scene()->findComponent<MainScreen>("UIManager"); }
void DisplayToggle::bindModel() { if (!modelManager) modelManager = scene()->findComponent<ModelManager>("ModelManager"); }
void DisplayToggle::bindData() { if (!dataManager) dataManager = scene()->findComponent<DataManager>("DataManager"); }

void DisplayToggle::intUI() {
    bindUi();
    bindModel();
    bindData();
    SwitchState = setting();
    SwitchBtnDisplay();
}

void DisplayToggle::SwitchBtnDisplay() {
    if (!SwitchOnBtn || !SwitchOffBtn) throw std::runtime_error("a display toggle's images are not assigned");
    if (SwitchState != 0) {
        SwitchOffBtn->setActive(false);
        SwitchOnBtn->setActive(true);
    } else {
        SwitchOffBtn->setActive(true);
        SwitchOnBtn->setActive(false);
    }
}

void DisplayToggle::SwitchBtnClick() {
    // Any nonzero state counts as on: a stored 2 turns to 0 at the first click and to 1 at the
    // next.
    SwitchState = SwitchState == 0 ? 1 : 0;
    SwitchBtnDisplay();
    // The record has to hold the new state before the two calls below refresh the screen and save.
    writeSetting();
    if (!uiManager || !dataManager) throw std::runtime_error("a display toggle has no UIManager or DataManager");
    uiManager->intUI();
    dataManager->SetData();
}

int& ShowSecondBtn::setting() { return need(modelManager).ShowSecondMode; }

void ShowSecondBtn::writeSetting() {
    setShowSecondMode();
    int& face = need(modelManager).ClockStyleId;
    const int shown = face >= 0 && face <= 6 ? face : 0;  // an unknown face shows as HMSWin
    const bool on = SwitchState != 0;
    // Switching off turns 0 into 1 and 6 into 5, switching on does the reverse, and 2 to 4 stay.
    // An id such as 9 counts as 0, so it is replaced by 1 or 0. `face` refers into the record, so
    // the assignment is the change itself.
    if (shown == 0 || shown == 1)
        face = on ? 0 : 1;
    else if (shown == 5 || shown == 6)
        face = on ? 6 : 5;
}
int& ShowWeekBtn::setting() { return need(modelManager).ShowWeek; }
int& ShowDayBtn::setting() { return need(modelManager).ShowDay; }
int& ShowCardLineBtn::setting() { return need(modelManager).ShowCardLine; }
int& Time24ModeSwitchBtn::setting() { return need(modelManager).Time24Mode; }
int& FlipClockModeSwitchBtn::setting() { return need(modelManager).FlipClcokMode; }
int& ShowAlarmBtn::setting() { return need(modelManager).ShowAlarm; }
int& ShowAphorismBtn::setting() { return need(modelManager).ShowAphorism; }

void ShowDayBtn::awake() { bindData(); }
// Leaves out bindData() because awake() has already done it; a click needs all three.
void ShowDayBtn::intUI() {
    bindUi();
    bindModel();
    SwitchState = setting();
    SwitchBtnDisplay();
}

void ShowCardLineBtn::setShowCardLineMode() {
    setting() = SwitchState;
    services().log->info("setShowCardLineMode modelManager.ShowCardLine    " + std::to_string(SwitchState));
}

void ShowAlarmBtn::awake() {
    bindUi();
    bindModel();
    bindData();
}
// Relies on awake() having bound the record; without one, setting() throws.
void ShowAlarmBtn::intUI() {
    SwitchState = setting();
    SwitchBtnDisplay();
}

void ShowAphorismBtn::awake() {
    bindUi();
    bindModel();
    bindData();
}
void ShowAphorismBtn::intUI() {
    SwitchState = setting();
    SwitchBtnDisplay();
}

}  // namespace grove
