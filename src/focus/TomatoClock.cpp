#include "focus/TomatoClock.hpp"

#include <stdexcept>

#include "engine/Label.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "focus/AlarmRecordList.hpp"
#include "focus/FocusText.hpp"
#include "settings/DataManager.hpp"
#include "settings/ModelManager.hpp"
#include "sound/AudioManager.hpp"
#include "ui/MainScreen.hpp"

namespace grove {

namespace {
template <class T>
T& need(T* p, const char* what) {
    if (!p) throw std::runtime_error(std::string("TomatoClock: ") + what);
    return *p;
}
}  // namespace

void TomatoClock::start() {
    modelManager = scene()->findComponent<ModelManager>("ModelManager");
    audioManager = scene()->findComponent<AudioManager>("AudioManager");
    uiManager = scene()->findComponent<MainScreen>("UIManager");
    dataManager = scene()->findComponent<DataManager>("DataManager");
    AlarmRecordList::ensureFile(*services().files, *services().log);
    restorePeriod();
}

void TomatoClock::restorePeriod() {
    ModelManager& m = need(modelManager, "no settings record (object \"ModelManager\")");
    Log& log = *services().log;
    bool changed = false;
    if (m.TreeId < 0 || m.TreeId >= focustext::TreeKinds) {
        log.error("tree " + std::to_string(m.TreeId) + " does not exist (0-" + std::to_string(focustext::TreeKinds - 1) +
                  "); the first tree is chosen");
        m.TreeId = 0;
        changed = true;
    }
    if (m.TomatoClockAlamTime != -1) {
        const auto started = DateTime::parseIso(m.TomatoClockAlamStartTimeToString);
        if (m.TomatoClockAlamTime <= 0 || !started) {
            log.error("a focus period of " + std::to_string(m.TomatoClockAlamTime) + " minutes has no readable start (\"" +
                      m.TomatoClockAlamStartTimeToString + "\"); it is cancelled and no record is written");
            m.TomatoClockAlamTime = -1;
            m.TomatoClockAlamStartTimeToString.clear();
            changed = true;
        } else {
            m.TomatoClockAlamStartTime = *started;
            log.info("focus period of " + std::to_string(m.TomatoClockAlamTime) + " minutes goes on, started " +
                     started->toIso());
        }
    }
    if (changed) need(dataManager, "no settings store (object \"DataManager\")").SetData();
}

void TomatoClock::openTomatoClock() {
    ModelManager& m = need(modelManager, "no settings record (object \"ModelManager\")");
    if (m.TomatoClockAlamTime == -1) return;
    const DateTime now = services().clock->now();
    const DateTime end = m.TomatoClockAlamStartTime.addMinutes(m.TomatoClockAlamTime);
    if (end <= now) {
        endPeriod(now);
        return;
    }
    const std::string text = focustext::countdown(end - now);
    need(Time, "the label Time is not assigned").setText(text);
    need(TreeTime, "the label TreeTime is not assigned").setText(Time->text());
}

void TomatoClock::endPeriod(const DateTime& now) {
    ModelManager& m = *modelManager;
    const std::string& lang = m.DisplayLanguage;
    const std::string startText = datefmt::general(m.TomatoClockAlamStartTime, lang);
    const std::string endText = datefmt::general(now, lang);
    const std::string minutes = std::to_string(m.TomatoClockAlamTime);
    const std::string tree = std::to_string(m.TreeId);
    const std::string dec = m.AlarmDec;

    need(uiManager, "no main-screen controller (object \"UIManager\")").OpenAlarmResultWin();
    need(Time, "the label Time is not assigned").setText("00:00");
    need(audioManager, "no sound player (object \"AudioManager\")").PlayAlamAudio();
    m.TomatoClockAlamTime = -1;
    m.TomatoClockAlamStartTimeToString.clear();
    uiManager->IntAlarmTimeSettingWin();
    DataManager& data = need(dataManager, "no settings store (object \"DataManager\")");
    data.printdata();
    data.SetData();
    AlarmRecordList* list = AlarmRecordListWin ? AlarmRecordListWin->get<AlarmRecordList>() : nullptr;
    need(list, "no focus record (AlarmRecordListWin)").AddRecord(startText, endText, minutes, tree, dec);
}

void TomatoClock::PlayAlamAudio() { need(audioManager, "no sound player (object \"AudioManager\")").PlayAlamAudio(); }

}  // namespace grove
