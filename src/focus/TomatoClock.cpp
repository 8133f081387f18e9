/*
 * Runs the focus timer: start restores a saved period, each update shows the countdown or ends the
 * period, and an ended period becomes a record. Records that cannot be written wait as JSON text
 * in the settings and are retried from update, oldest first. The settings record is the shared
 * state: its length field is -1 when idle, and its start time is needed to find the end. Start
 * must run before the first update, because it rebuilds that start time from the saved text.
 */
#include "focus/TomatoClock.hpp"

#include <exception>
#include <functional>
#include <stdexcept>

#include "engine/Label.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "focus/AlarmRecordList.hpp"
#include "focus/AlarmResult.hpp"
#include "focus/FocusText.hpp"
#include "platform/SafeText.hpp"
#include "settings/DataManager.hpp"
#include "settings/ModelManager.hpp"
#include "settings/SaveFailureListener.hpp"
#include "sound/AudioManager.hpp"
#include "ui/MainScreen.hpp"

namespace grove {

namespace {
// Turns a missing reference into an exception that names it. At the end of a period most of these
// are caught step by step; elsewhere they reach the caller.
template <class T>
T& need(T* p, const char* what) {
    if (!p) throw std::runtime_error(std::string("TomatoClock: ") + what);
    return *p;
}
}  // namespace

void TomatoClock::start() {
    if (!modelManager) modelManager = scene()->findComponent<ModelManager>("ModelManager");
    if (!audioManager) audioManager = scene()->findComponent<AudioManager>("AudioManager");
    if (!uiManager) uiManager = scene()->findComponent<MainScreen>("UIManager");
    if (!dataManager) dataManager = scene()->findComponent<DataManager>("DataManager");
    AlarmRecordList::ensureFile(*services().files, *services().log);
    restorePeriod();
    // Periods that ended while their record could not be written: now, before anything else ends.
    if (modelManager && !modelManager->PendingRecords.empty()) writePendingRecords();
}

void TomatoClock::update() {
    // Ending comes first: a period that cannot be recorded sets lastRetry_, so the wait below
    // counts from that failed attempt.
    openTomatoClock();
    if (!modelManager || modelManager->PendingRecords.empty()) return;
    const DateTime now = services().clock->now();
    // A clock set back counts as time gone by.
    if (lastRetry_ && now >= *lastRetry_ && (now - *lastRetry_).totalSeconds() < RetrySeconds) return;
    writePendingRecords();
}

AlarmRecordList* TomatoClock::recordList() const {
    return AlarmRecordListWin ? AlarmRecordListWin->get<AlarmRecordList>() : nullptr;
}

bool TomatoClock::writePendingRecords() {
    ModelManager& m = need(modelManager, "no settings record (object \"ModelManager\")");
    Log& log = *services().log;
    // Set before the attempt, so a failing one also has to wait its turn and does not run again in
    // every frame.
    lastRetry_ = services().clock->now();
    std::string why;
    auto pending = AlarmRecordList::fromJsonArray(m.PendingRecords, &why);
    if (!pending) {
        log.error("the focus records waiting to be written cannot be read (" + why + "): " +
                  safeText(m.PendingRecords, 200) + "; they are dropped");
        pending.emplace();
    }
    AlarmRecordList* list = recordList();
    std::vector<AlarmRecordListJson> left;
    for (const AlarmRecordListJson& r : *pending) {
        // The first failure stops further writing, since left is no longer empty. With records A,
        // B and C where B fails, A is in the file and B and C stay, in that order. Without a list,
        // all of them stay.
        if (list && left.empty() && list->AddRecord(r.StartTime, r.EndTime, r.Time, r.TreeId, r.Dec))
            log.info("the focus period that started " + safeText(r.StartTime) + " is in the focus record now");
        else
            left.push_back(r);  // in their order: the next try starts with the oldest
    }
    // No waiting records are stored as an empty string, not as "[]", because start, update and
    // endPeriod test the text with empty().
    const std::string still = left.empty() ? std::string() : AlarmRecordList::toJsonArray(left);
    // Settings are saved only when the waiting list changed, so repeated failures do not rewrite
    // them each time.
    if (still != m.PendingRecords) {
        m.PendingRecords = still;
        try {
            need(dataManager, "no settings store (object \"DataManager\")").SetData();
        } catch (const std::exception& e) {
            // The file has the records now; a retry would find them and not double them.
            log.error(std::string("TomatoClock: the settings could not be saved after writing waiting records: ") +
                      e.what());
        }
    }
    return left.empty();
}

void TomatoClock::restorePeriod() {
    ModelManager& m = need(modelManager, "no settings record (object \"ModelManager\")");
    Log& log = *services().log;
    bool changed = false;
    // The id must be 0 to 7 with eight kinds; it goes into the next record and selects the tree in
    // the result window.
    if (m.TreeId < 0 || m.TreeId >= focustext::TreeKinds) {
        log.error("tree " + std::to_string(m.TreeId) + " does not exist (0-" + std::to_string(focustext::TreeKinds - 1) +
                  "); the first tree is chosen");
        m.TreeId = 0;
        changed = true;
    }
    if (m.TomatoClockAlamTime != -1) {
        const auto started = DateTime::parseIso(m.TomatoClockAlamStartTimeToString);
        // Both a positive length and a readable start are needed to compute an end. Failing
        // either, the period goes back to idle, as no end time could be worked out for it.
        if (m.TomatoClockAlamTime <= 0 || !started) {
            log.error("a focus period of " + std::to_string(m.TomatoClockAlamTime) + " minutes has no readable start (\"" +
                      m.TomatoClockAlamStartTimeToString + "\"); it is cancelled and no record is written");
            m.TomatoClockAlamTime = -1;
            m.TomatoClockAlamStartTimeToString.clear();
            changed = true;
        } else {
            // The end is computed from this DateTime field, not from the text. A period that ran
            // out while the program was closed is restored here like any other and ends at the
            // next openTomatoClock.
            m.TomatoClockAlamStartTime = *started;
            log.info("focus period of " + std::to_string(m.TomatoClockAlamTime) + " minutes goes on, started " +
                     started->toIso());
        }
    }
    // One save covers both repairs, and settings that were in order are not written.
    if (changed) need(dataManager, "no settings store (object \"DataManager\")").SetData();
}

void TomatoClock::openTomatoClock() {
    ModelManager& m = need(modelManager, "no settings record (object \"ModelManager\")");
    if (m.TomatoClockAlamTime == -1) return;
    const DateTime now = services().clock->now();
    const DateTime end = m.TomatoClockAlamStartTime.addMinutes(m.TomatoClockAlamTime);
    // Ending at exactly zero means the countdown below always gets a positive time. The same now
    // goes on to endPeriod, so the check and the record agree.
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
    Log& log = *services().log;
    const std::string& lang = m.DisplayLanguage;
    // The end time is the moment the end was noticed, not the planned one: a 25-minute period from
    // 10:00, first seen as over at 12:00, is recorded as ending at 12:00 with 25 minutes. All
    // values are copied before the fields are reset below.
    AlarmRecordListJson record{"1",
                               datefmt::general(m.TomatoClockAlamStartTime, lang),
                               datefmt::general(now, lang),
                               std::to_string(m.TreeId),
                               std::to_string(m.TomatoClockAlamTime),
                               m.AlarmDec};
    // Each step on its own: one that fails is logged and the others still run.
    auto step = [&](const char* what, const std::function<void()>& run) {
        try {
            run();
        } catch (const std::exception& e) {
            log.error(std::string("TomatoClock: the end of the period goes on without ") + what + ": " + e.what());
        }
    };

    // 1. The record, before anything says the period is over: a crash from here on leaves a
    // period that ends again at the next start, and that finds its record in the file. Periods
    // still waiting go first, so the file keeps the order in which they ended.
    bool written = false;
    // Stays 0 when no write of this record was tried; the notice at the end receives it.
    int failure = 0;
    if (!m.PendingRecords.empty()) writePendingRecords();
    AlarmRecordList* list = recordList();
    if (!list) {
        log.error("TomatoClock: no focus record (AlarmRecordListWin); the period waits to be written");
    } else if (m.PendingRecords.empty()) {
        written = list->AddRecord(record.StartTime, record.EndTime, record.Time, record.TreeId, record.Dec);
        failure = list->lastWriteError();
    }
    if (!written) {
        // An empty string means nothing is waiting, so "[]" stands in for it to give the parser a
        // valid array.
        auto waiting = AlarmRecordList::fromJsonArray(m.PendingRecords.empty() ? "[]" : m.PendingRecords);
        if (!waiting) waiting.emplace();
        waiting->push_back(record);
        m.PendingRecords = AlarmRecordList::toJsonArray(*waiting);
        lastRetry_ = services().clock->now();
        log.error("TomatoClock: the focus period that started " + safeText(record.StartTime) +
                  " could not be added to the focus record; it is kept and written as soon as the file can be");
    }

    // 2. Idle at once, so that nothing below can make the end run again in the next frame.
    m.TomatoClockAlamTime = -1;
    m.TomatoClockAlamStartTimeToString.clear();

    // A missing controller throws and is logged by the step, while a missing result component is
    // skipped silently. The text is set after opening and tells whether this record was written or
    // waits.
    step("the result window", [&] {
        need(uiManager, "no main-screen controller (object \"UIManager\")").OpenAlarmResultWin();
        if (!alarmResult_) alarmResult_ = scene()->findComponent<AlarmResult>("AlarmResultWin");
        if (alarmResult_) alarmResult_->showRecordWritten(written);
    });
    step("\"00:00\"", [&] { need(Time, "the label Time is not assigned").setText("00:00"); });
    step("the alarm sound", [&] { need(audioManager, "no sound player (object \"AudioManager\")").PlayAlamAudio(); });
    step("refreshing the focus-time window", [&] {
        need(uiManager, "no main-screen controller (object \"UIManager\")").IntAlarmTimeSettingWin();
    });
    // Saved after the reset to idle and after any queueing, so one save holds both the idle state
    // and the waiting record.
    step("saving the settings", [&] {
        DataManager& data = need(dataManager, "no settings store (object \"DataManager\")");
        data.printdata();
        data.SetData();
    });
    // Runs last, after the save; a missing notice component is not an error.
    if (!written)
        step("the notice", [&] {
            if (!saveNotice_) saveNotice_ = scene()->findComponent<SaveFailureListener>("SaveNotice");
            if (saveNotice_) saveNotice_->recordNotWritten(failure);
        });
}

void TomatoClock::PlayAlamAudio() { need(audioManager, "no sound player (object \"AudioManager\")").PlayAlamAudio(); }

}  // namespace grove
