// The next alarm beside the date.
#include "alarms/NextAlarmLine.hpp"

#include "alarms/NextAlarm.hpp"
#include "alarms/WakeAlarmClock.hpp"
#include "engine/Label.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "language/LanguageManager.hpp"
#include "platform/DeviceClock.hpp"
#include "platform/Services.hpp"
#include "settings/ModelManager.hpp"

namespace grove {

void NextAlarmLine::start() {
    clock_ = scene()->findComponent<WakeAlarmClock>("WakeAlarms");
    language_ = scene()->findComponent<LanguageManager>("LanguageManager");
    model_ = scene()->findComponent<ModelManager>("ModelManager");
    show();
}

void NextAlarmLine::update() { show(); }

void NextAlarmLine::show() {
    if (!clock_ || !clock_->hasStarted()) return;
    const WakeAlarmStore& store = clock_->store();
    const DateTime now = services().clock->now();
    // A frame in which none of what the text depends on moved costs these comparisons only.
    const int64_t minute = now.milliseconds() / 60000;
    const int time24 = !model_ || model_->Time24Mode != 0;
    const std::string& language = model_ ? model_->DisplayLanguage : text_;
    const std::optional<DateTime> snoozed = clock_->ringing().snoozedUntil();
    const int64_t snoozedMinute = snoozed ? snoozed->milliseconds() / 60000 : -1;
    if (store.revision() == revision_ && minute == minute_ && time24 == time24_ && language == shownLanguage_ &&
        snoozedMinute == snoozedMinute_)
        return;
    snoozedMinute_ = snoozedMinute;
    revision_ = store.revision();
    minute_ = minute;
    time24_ = time24;
    shownLanguage_ = model_ ? model_->DisplayLanguage : std::string();
    text_.clear();
    const WordOf word = [this](int id) { return language_ ? language_->ShowWord(id) : std::string(); };
    // A snoozed ring comes back before any other: the line says when.
    if (snoozed)
        text_ = snoozedText(*snoozed, time24 != 0, word);
    else if (std::optional<NextRing> next = nextRing(store.alarms(), now))
        text_ = nextRingText(*next, now, time24 != 0, word);
    for (Label* l : labels) {
        if (!l) continue;
        l->setText(text_);
        // The label's item in the date line: hidden, it takes no room at all.
        Node* item = l->node()->parent();
        if (item) item->setActive(!text_.empty());
    }
    scene()->markDirty();
}

}  // namespace grove
