/*
 * Handles a tap by writing the new state into the shared settings record, then redrawing itself,
 * refreshing the main screen and the focus-time window, and saving. The record is what counts:
 * TomatoClockAlamTime holds the running minutes or -1, and intUI derives SwitchState from it
 * again. The record must therefore be changed before the refreshes and before SetData.
 */
#include "focus/TomatoClockSwitch.hpp"

#include <stdexcept>

#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "focus/AlarmTimeSetting.hpp"
#include "settings/DataManager.hpp"
#include "settings/ModelManager.hpp"
#include "ui/MainScreen.hpp"

namespace grove {

namespace {
// Turns a missing binding into an exception that names it at the moment of use; start() leaves a
// failed lookup null.
template <class T>
T* need(T* p, const char* what) {
    if (!p) throw std::runtime_error(std::string("TomatoClockSwitch: ") + what);
    return p;
}
}  // namespace

void TomatoClockSwitch::start() {
    if (!uiManager) uiManager = scene()->findComponent<MainScreen>("UIManager");
    if (!modelManager) modelManager = scene()->findComponent<ModelManager>("ModelManager");
    if (!alarmTimeSetting) alarmTimeSetting = scene()->findComponent<AlarmTimeSetting>("AlarmTimeSettingWin");
    if (!dataManager) dataManager = scene()->findComponent<DataManager>("DataManager");
    intUI();
}

void TomatoClockSwitch::SwitchBtnClick() {
    ModelManager& m = *need(modelManager, "no settings record (object \"ModelManager\")");
    Log& log = *services().log;
    if (SwitchState) {
        SwitchState = false;
        // TreeWin::idle tests for this same -1 to tell that no period runs.
        m.TomatoClockAlamTime = -1;
        // Cancelled: nothing is left to survive a restart.
        m.TomatoClockAlamStartTimeToString.clear();
    } else {
        SwitchState = true;
        // With 25 running, a tap on the 45 button finds its SwitchState false, so the record goes
        // from 25 to 45 with a new start; the 25 button turns off once its intUI compares 25 with
        // 45.
        m.TomatoClockAlamTime = Time;
        m.TomatoClockAlamStartTime = services().clock->now();
        // Kept with the settings, so a restart carries the running period on.
        m.TomatoClockAlamStartTimeToString = m.TomatoClockAlamStartTime.toIso();
        log.info("DateTime.Now: " + services().clock->now().toIso());
        log.info("modelManager.TomatoClockAlamStartTime: " + m.TomatoClockAlamStartTime.toIso());
    }
    SwitchBtnDisplay();
    need(uiManager, "no main-screen controller (object \"UIManager\")")->intUI();
    need(alarmTimeSetting, "no focus-time window (object \"AlarmTimeSettingWin\")")->intUI();
    need(dataManager, "no settings store (object \"DataManager\")")->SetData();
    log.info("TomatoClockSwitch: modelManager.TomatoClockAlamTime:" + std::to_string(m.TomatoClockAlamTime) +
             "   SwitchState:" + (SwitchState ? "True" : "False"));
}

void TomatoClockSwitch::intUI() {
    // Binds the record itself, so a call before start() works too.
    if (!modelManager) modelManager = need(scene()->findComponent<ModelManager>("ModelManager"), "no settings record (object \"ModelManager\")");
    services().log->info("intUI ：  Time " + std::to_string(Time) + "   modelManager.TomatoClockAlamTime:   " +
                         std::to_string(modelManager->TomatoClockAlamTime));
    SwitchState = Time == modelManager->TomatoClockAlamTime;
    SwitchBtnDisplay();
}

void TomatoClockSwitch::SwitchBtnDisplay() {
    // Both images are checked before either changes, so an error never leaves them half switched.
    if (!SwitchOnBtn || !SwitchOffBtn) throw std::runtime_error("TomatoClockSwitch: its on and off images are not assigned");
    if (SwitchState) {
        SwitchOffBtn->setActive(false);
        SwitchOnBtn->setActive(true);
    } else {
        SwitchOffBtn->setActive(true);
        SwitchOnBtn->setActive(false);
    }
}

}  // namespace grove
