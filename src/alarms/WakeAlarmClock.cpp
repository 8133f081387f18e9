// The alarms against the app's clock, frame by frame.
#include "alarms/WakeAlarmClock.hpp"

#include <algorithm>
#include <exception>

#include "engine/Input.hpp"
#include "engine/Label.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "language/LanguageManager.hpp"
#include "night/NightMode.hpp"
#include "platform/DeviceClock.hpp"
#include "platform/Log.hpp"
#include "platform/SafeText.hpp"
#include "platform/Services.hpp"
#include "sound/AudioManager.hpp"

namespace grove {
namespace {

// The log and the missed line share this text, so the label passes through safeText for both.
std::string alarmText(const WakeAlarm& a) {
    return a.label.empty() ? a.timeText() : a.timeText() + " " + safeText(a.label, 40);
}

}  // namespace

// The file is loaded before the watch looks at the alarms, since the watch settles their records
// in place. One save after the loops then covers the missed and the ringing alike.
void WakeAlarmClock::start() {
    night_ = scene()->findComponent<NightMode>("NightMode");
    audio_ = scene()->findComponent<AudioManager>("AudioManager");
    language_ = scene()->findComponent<LanguageManager>("LanguageManager");
    store_ = std::make_unique<WakeAlarmStore>(*services().files, *services().log, *services().clock);
    store_->load();
    AlarmWatch::Result r = watch_.start(store_->alarms(), services().clock->now());
    for (const AlarmDue& m : r.missed) {
        noteMissed(m.id);
        services().log->info("Wake alarm missed while closed: " + missed.back());
    }
    for (const AlarmDue& d : r.ring) ring(d);
    if (r.changed) persist();
    showMissed();
}

// Deals first with what has come due, then moves the current ring on, and last asks for the next
// frame according to the state that results. When nothing rings or sleeps at 06:59:45.500, that
// frame is asked for in 14.5 s, at the turn of the minute.
void WakeAlarmClock::update() {
    if (!store_ || store_->alarms().empty()) return;
    const DateTime now = services().clock->now();
    AlarmWatch::Result r = watch_.tick(store_->alarms(), now);
    for (const AlarmDue& m : r.missed) {
        noteMissed(m.id);
        services().log->info("Wake alarm missed: " + missed.back());
    }
    if (!r.missed.empty()) showMissed();
    for (const AlarmDue& d : r.ring) ring(d);
    if (r.changed) persist();

    // A copy, because a time-out inside tick() calls stop(), which clears the alarm; the missed
    // text below still needs it.
    const std::optional<WakeAlarm> current = ringing_.alarm();
    switch (ringing_.tick(now)) {
        case AlarmRinging::Event::RingsAgain:
            services().log->info("Wake alarm rings again after its snooze: " + alarmText(*ringing_.alarm()));
            // The tick has restarted the count, so the sound rises from StartVolume again.
            showWindow(true);
            playSound();
            break;
        case AlarmRinging::Event::TimedOut:
            stopSound();
            missed.push_back(alarmText(*current));
            services().log->info("Wake alarm stopped by itself after ten minutes: " + missed.back());
            showWindow(false);
            showMissed();
            break;
        case AlarmRinging::Event::None: break;
    }
    if (ringing_.state() == AlarmRinging::State::Ringing) {
        // Day brightness for as long as it rings.
        if (night_ && !night_->isWoken()) night_->wake();
        // Halfway through the rise, at 15 s, this is 0.1 + 0.9 * 0.5 = 0.55. At full volume two
        // frames a second are enough to notice the time-out.
        const double rise = ringing_.volume(now);
        if (audio_) audio_->SetWakeAlarmRise(rise);
        // While the sound rises its gain moves on in small steps, thirty a second.
        scene()->requestFrame(rise < 1.0 ? 1.0 / 30.0 : 0.5);
    } else if (ringing_.state() == AlarmRinging::State::Snoozed) {
        // The floor of 0.05 s keeps the wait above zero when the snooze is just about to end.
        scene()->requestFrame(std::max(0.05, (*ringing_.snoozedUntil() - now).totalSeconds()));
    } else {
        // The next look at the start of the next minute, where an alarm can be due.
        scene()->requestFrame(std::max(0.05, 60.0 - now.second() - now.millisecond() / 1000.0));
    }
}

// When several alarms fall due in one look, this runs for each in list order and the last one is
// left ringing. A snoozed ring is replaced as well, without the log line below.
void WakeAlarmClock::ring(const AlarmDue& due) {
    const WakeAlarm* a = store_->find(due.id);
    if (!a) return;
    if (ringing_.state() == AlarmRinging::State::Ringing) {
        // Two alarms at once: the earlier one counts as heard, the new one rings.
        services().log->info("Wake alarm replaced by another: " + alarmText(*ringing_.alarm()));
    }
    // The lateness and the ring are set before the window and the sound, which read them. The ring
    // holds its own copy of the alarm, so a later edit does not change the ring in progress.
    late_ = due.late;
    ringing_.ring(*a, services().clock->now());
    services().log->info(std::string(due.late ? "Wake alarm rings late: " : "Wake alarm rings: ") + alarmText(*a));
    if (night_) night_->wake();
    showWindow(true);
    playSound();
}

void WakeAlarmClock::showWindow(bool shown) {
    if (!RingWin) return;
    // Texts are filled only on showing, so each ring takes its captions in the language of that
    // moment. Without a language manager the captions stay as they are.
    if (shown && ringing_.alarm()) {
        const WakeAlarm& a = *ringing_.alarm();
        if (RingTime) RingTime->setText(a.timeText());
        if (RingLabel) RingLabel->setText(a.label);
        if (language_) {
            if (SnoozeText) SnoozeText->setText(language_->ShowWord(SnoozeWord));
            if (StopText) StopText->setText(language_->ShowWord(StopWord));
            // Emptied for a ring on time, or the words of an earlier late ring would stay.
            if (RingLate) RingLate->setText(late_ ? language_->ShowWord(LateWord) : std::string());
        }
    }
    RingWin->setActive(shown);
    scene()->markDirty();
}

void WakeAlarmClock::showMissed() {
    if (!MissedNote) return;
    // With nothing missed the old text is left as it is, since the note is hidden below.
    if (!missed.empty() && MissedText) {
        std::string text = language_ ? language_->ShowWord(MissedWord) : std::string("Missed alarm:");
        for (const std::string& m : missed) text += " " + m;
        MissedText->setText(text);
    }
    MissedNote->setActive(!missed.empty());
    scene()->markDirty();
}

void WakeAlarmClock::dismissMissed() {
    missed.clear();
    showMissed();
}

bool WakeAlarmClock::onKey(Key k) {
    // While a field has the focus, Space and Return belong to it and do not answer the ring.
    if (ringing_.state() != AlarmRinging::State::Ringing || scene()->focus()) return false;
    if (k == Key::Space) snooze();
    else if (k == Key::Return) stop();
    else return false;
    return true;
}

void WakeAlarmClock::playSound() {
    if (!audio_ || !ringing_.alarm()) return;
    try {
        // Called just after a ring starts, so the volume passed is about StartVolume; update()
        // raises it from there.
        audio_->PlayWakeAlarm(ringing_.alarm()->sound, ringing_.volume(services().clock->now()));
    } catch (const std::exception& e) {
        // A missing sound never stops the ring itself: the window and the light still wake.
        services().log->error(std::string("Wake alarm sound: ") + e.what());
    }
}

void WakeAlarmClock::stopSound() {
    if (audio_) audio_->StopWakeAlarm();
}

void WakeAlarmClock::snooze() {
    if (ringing_.state() != AlarmRinging::State::Ringing) return;
    ringing_.snooze(services().clock->now());
    stopSound();
    showWindow(false);
    // The alarm is still held during a snooze, unlike after stop(), so its minutes can be read
    // here.
    services().log->info("Wake alarm snoozed for " + std::to_string(ringing_.alarm()->snooze) + " minutes");
}

// Ends a snooze as well as a sounding ring. Nothing is saved: the alarm's record was settled when
// it came due.
void WakeAlarmClock::stop() {
    if (ringing_.state() == AlarmRinging::State::Idle) return;
    ringing_.stop();
    stopSound();
    showWindow(false);
    services().log->info("Wake alarm stopped");
}

void WakeAlarmClock::noteMissed(int id) {
    if (const WakeAlarm* a = store_->find(id)) missed.push_back(alarmText(*a));
}

void WakeAlarmClock::persist() { store_->save(); }

}  // namespace grove
