// The editor of one wake-up alarm and its time fields.
#include "alarms/WakeAlarmEditor.hpp"

#include <algorithm>
#include <cmath>
#include <exception>

#include "alarms/NextAlarm.hpp"
#include "alarms/WakeAlarmClock.hpp"
#include "alarms/WakeAlarms.hpp"
#include "alarms/WakeAlarmsWin.hpp"
#include "engine/Image.hpp"
#include "engine/Label.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "engine/ScrollView.hpp"
#include "engine/TextInput.hpp"
#include "platform/DeviceClock.hpp"
#include "platform/Log.hpp"
#include "platform/SafeText.hpp"
#include "platform/Services.hpp"
#include "sound/AudioManager.hpp"
#include "ui/MainScreen.hpp"

namespace grove {
namespace {

const Color DayOn = Color::rgb(232, 170, 82);
const Color DayOff = Color::rgb(56, 60, 70);
const Color InkOn = Color::rgb(14, 15, 18);
const Color InkOff = Color::rgb(240, 238, 232);
const Color FieldFocused = Color::rgb(232, 170, 82);

}  // namespace

void WakeAlarmEditor::start() {
    if (LabelInput) {
        LabelInput->setMaxLength(MaxLabel);
        LabelInput->onChanged = [this](const std::string& t) { setLabel(t); };
    }
}

void WakeAlarmEditor::update() {
    if (list && list->displayLanguage() != shownLanguage_) intUI();
}

// Looked up by number on each use, since a pointer into the store's vector would not survive an
// alarm being added or removed. Null without a list or store, or once the alarm is deleted.
WakeAlarm* WakeAlarmEditor::alarm() {
    WakeAlarmStore* s = list ? list->store() : nullptr;
    return s ? s->find(id_) : nullptr;
}

void WakeAlarmEditor::Open(int id) {
    // Set before the label is put in the field, so that a change reported by the field is applied
    // to this alarm and not the one edited before. A number the store does not know opens no
    // window.
    id_ = id;
    if (!alarm()) return;
    if (LabelInput) {
        LabelInput->setMaxLength(MaxLabel);
        LabelInput->setText(alarm()->label);
    }
    intUI();
    // Each alarm is edited from the top, wherever the one before was left.
    if (Node* scroll = node()->childByPath("Scroll"))
        if (ScrollView* sv = scroll->get<ScrollView>()) sv->scrollTo(0);
    // The list needs no check here: alarm() returns null without one, and that case has already
    // left.
    if (MainScreen* m = list->mainScreen()) m->openOwnWindow(node());
}

// Safe to call after the alarm is deleted, as nothing here looks it up. The question window closes
// before the editor it was opened from.
void WakeAlarmEditor::Close() {
    stopPreview();
    // The label or a time field lets go of the keys.
    Node* f = scene()->focus();
    // Walks up from the focused node to see whether it lies inside this window; a focus elsewhere
    // is left alone.
    for (Node* n = f; n; n = n->parent())
        if (n == node()) {
            for (const auto& c : f->components()) c->loseFocus();
            break;
        }
    MainScreen* m = list ? list->mainScreen() : nullptr;
    if (!m) return;
    if (DeleteWin && DeleteWin->activeSelf()) m->closeOwnWindow(DeleteWin);
    m->closeOwnWindow(node());
}

// For changes of time or days only. An alarm that rang at 07:00 and is moved at 07:30 to 08:00
// rings again today, because its record is cleared. Moved to 07:10 instead, it is not reported
// missed at the next start, because that time is before `since`.
void WakeAlarmEditor::scheduleChanged(WakeAlarm& a) {
    a.since = services().clock->now();
    a.lastRung.reset();
}

void WakeAlarmEditor::changed() {
    if (list) list->changed();
    intUI();
}

void WakeAlarmEditor::stepTime(int minutes) {
    WakeAlarm* a = alarm();
    if (!a) return;
    // Wraps round midnight in both directions: 00:00 less 5 minutes gives -5, then 1435, which is
    // 23:55. The second remainder is needed because % keeps the minus sign.
    const int t = ((a->hour * 60 + a->minute + minutes) % 1440 + 1440) % 1440;
    a->hour = t / 60;
    a->minute = t % 60;
    scheduleChanged(*a);
    changed();
}

void WakeAlarmEditor::ToggleDay(int day) {
    WakeAlarm* a = alarm();
    if (!a || day < 1 || day > 7) return;
    auto it = std::find(a->days.begin(), a->days.end(), day);
    if (it == a->days.end()) {
        a->days.push_back(day);
        // Kept in ascending order, as daysText recognises the weekdays and the weekend only that
        // way. Taking the last day out makes it a once alarm.
        std::sort(a->days.begin(), a->days.end());
    } else {
        a->days.erase(it);
    }
    scheduleChanged(*a);
    changed();
}

void WakeAlarmEditor::stepSound(int by) {
    WakeAlarm* a = alarm();
    if (!a) return;
    // Wraps like the time: one step back from sound 0 gives the last sound. The schedule is left
    // alone, since the sound has no say in when the alarm rings.
    a->sound = ((a->sound + by) % WakeAlarm::SoundCount + WakeAlarm::SoundCount) % WakeAlarm::SoundCount;
    changed();
}

void WakeAlarmEditor::PreviewSound() {
    WakeAlarm* a = alarm();
    if (!a) return;
    AudioManager* audio = audioManager();
    if (!audio) return;
    try {
        // One preview at a time: the one before stops.
        if (previewed_) audio->StopAlarmAudio();
        audio->TryPlayAlarmAudio(a->sound);
        // Not reached when the player throws, so a failed first preview leaves nothing for
        // stopPreview to stop.
        previewed_ = true;
    } catch (const std::exception& e) {
        services().log->error(std::string("Wake alarm preview: ") + e.what());
    }
}

AudioManager* WakeAlarmEditor::audioManager() {
    // Looked up on first need, and again on later calls for as long as none is found.
    if (!audio_) audio_ = scene()->findComponent<AudioManager>("AudioManager");
    return audio_;
}

void WakeAlarmEditor::stopPreview() {
    if (!previewed_) return;
    // Cleared before the check for a ring, so the preview counts as over even when the sound is
    // left to the ringing alarm.
    previewed_ = false;
    // A wake-up alarm that rings now keeps its sound.
    WakeAlarmClock* c = list ? list->alarmClock() : nullptr;
    if (c && c->ringing().state() == AlarmRinging::State::Ringing) return;
    if (AudioManager* audio = audioManager()) audio->StopAlarmAudio();
}

void WakeAlarmEditor::stepSnooze(int by) {
    WakeAlarm* a = alarm();
    if (!a) return;
    // Stops at either end, where the time and the sound wrap round.
    a->snooze = std::clamp(a->snooze + by, WakeAlarm::MinSnooze, WakeAlarm::MaxSnooze);
    changed();
}

void WakeAlarmEditor::setLabel(const std::string& text) {
    WakeAlarm* a = alarm();
    // Text equal to the stored label is no edit, so filling the field from the alarm does not
    // report a change.
    if (!a || a->label == text) return;
    a->label = text;
    // Tells the list only, without the redraw in changed(): the field already shows what was
    // typed.
    if (list) list->changed();
}

void WakeAlarmEditor::DeleteAlarm() {
    MainScreen* m = list ? list->mainScreen() : nullptr;
    if (!alarm() || !DeleteWin || !m) return;
    m->openOwnWindow(DeleteWin);
    scene()->markDirty();
}

void WakeAlarmEditor::CancelDelete() {
    MainScreen* m = list ? list->mainScreen() : nullptr;
    if (DeleteWin && DeleteWin->activeSelf() && m) m->closeOwnWindow(DeleteWin);
    scene()->markDirty();
}

// The editor keeps the number after the removal, so the log line and the end of the snooze can
// still use it. If the store removes nothing, only the question closes and the editor stays open.
void WakeAlarmEditor::ConfirmDelete() {
    WakeAlarmStore* s = list ? list->store() : nullptr;
    CancelDelete();
    if (!s || !s->remove(id_)) return;
    services().log->info("Wake alarm deleted: " + std::to_string(id_));
    list->endSnoozeOf(id_);
    list->changed();
    Close();
}

// Redraws the window from the stored alarm, so an edit changes the store first and then comes
// here. The captions are set even when the alarm is gone; the values need it.
void WakeAlarmEditor::intUI() {
    if (!list) return;
    shownLanguage_ = list->displayLanguage();
    for (auto& [label, id] : words)
        if (label) {
            const std::string w = list->word(id);
            // An empty word leaves the caption already on the label.
            if (!w.empty()) label->setText(w);
        }
    const WakeAlarm* a = alarm();
    if (!a) return;
    const WordOf word = [this](int id) { return list->word(id); };
    char two[8];
    std::snprintf(two, sizeof two, "%02d", a->hour);
    if (HourValue) HourValue->setText(two);
    std::snprintf(two, sizeof two, "%02d", a->minute);
    if (MinuteValue) MinuteValue->setText(two);
    if (DaysValue) DaysValue->setText(daysText(a->days, word));
    for (size_t i = 0; i < DayButtons.size(); ++i) {
        // Button 0 stands for day 1, Monday, and button 6 for day 7, Sunday.
        const bool on = std::find(a->days.begin(), a->days.end(), int(i) + 1) != a->days.end();
        if (DayButtons[i].back) DayButtons[i].back->setColor(on ? DayOn : DayOff);
        if (DayButtons[i].text) {
            DayButtons[i].text->setText(word(alarmwords::Monday + int(i)));
            DayButtons[i].text->setColor(on ? InkOn : InkOff);
        }
    }
    if (SoundValue) SoundValue->setText(word(alarmwords::FirstSoundName + a->sound));
    if (SnoozeValue) SnoozeValue->setText(minutesText(a->snooze, word));
    // While the field has the focus its text belongs to the user and is not overwritten.
    if (LabelInput && !LabelInput->focused() && LabelInput->text() != a->label) LabelInput->setText(a->label);
    if (LabelInput) LabelInput->setPlaceholder(word(alarmwords::LabelHint));
    if (DeleteWhich) {
        std::string which = alarmTimeText(a->hour, a->minute, list->time24(), word) + "  " + daysText(a->days, word);
        if (!a->label.empty()) which += "\n" + safeText(a->label, MaxLabel * 4);
        DeleteWhich->setText(which);
    }
    scene()->markDirty();
}

// --- The time fields ------------------------------------------------------------------------------

float AlarmTimePicker::pixelsPerStep() const {
    // The floor of 8 pixels keeps a very small field from racing through its steps, and the
    // division in dragScroll away from zero.
    return std::max(8.0f, node()->worldBounds().h * stepFraction);
}

bool AlarmTimePicker::startDragScroll() {
    dragSteps_ = 0;
    return true;
}

void AlarmTimePicker::dragScroll(float dy) {
    if (!editor) return;
    // The distance counts from the start of the drag, and only the difference from the steps
    // already made is applied. At 20 pixels a step, -50 gives 2 steps; coming back to -30 gives 1,
    // so one step is undone.
    const int want = int(std::trunc(-dy / pixelsPerStep()));
    if (want != dragSteps_) {
        editor->stepTime((want - dragSteps_) * unit);
        dragSteps_ = want;
    }
}

void AlarmTimePicker::onTap() {
    // The other field (or the label) lets go first: one field shows the keys' mark at a time.
    if (Node* f = scene()->focus(); f && f != node())
        for (const auto& c : f->components()) c->loseFocus();
    focused_ = true;
    scene()->setFocus(node());
    refresh();
}

bool AlarmTimePicker::onWheel(float notches) {
    if (!editor) return false;
    // A wheel turned towards the end (down) goes back, as on a drum.
    wheel_ += notches;
    // Parts of a notch add up across calls: three turns of 0.4 make 1.2, which is one step back
    // with 0.2 kept for the next.
    while (wheel_ >= 1) {
        wheel_ -= 1;
        editor->stepTime(-unit);
    }
    while (wheel_ <= -1) {
        wheel_ += 1;
        editor->stepTime(unit);
    }
    return true;
}

// The arrows move the time by one unit, Return and Escape leave the field. As the field holds the
// focus, WakeAlarmClock::onKey stands aside, so Return here does not stop a ring.
bool AlarmTimePicker::onFocusedKey(Key k) {
    if (!editor) return false;
    switch (k) {
        case Key::Up:
        case Key::Right: editor->stepTime(unit); return true;
        case Key::Down:
        case Key::Left: editor->stepTime(-unit); return true;
        case Key::Return:
        case Key::Escape: loseFocus(); return true;
        default: return false;
    }
}

void AlarmTimePicker::loseFocus() {
    focused_ = false;
    // The scene's focus is cleared only while it is still this field's, so that a field which has
    // taken it since keeps it.
    if (scene() && scene()->focus() == node()) scene()->setFocus(nullptr);
    refresh();
}

void AlarmTimePicker::refresh() {
    if (value) value->setColor(focused_ ? FieldFocused : InkOff);
    if (scene()) scene()->markDirty();
}

}  // namespace grove
