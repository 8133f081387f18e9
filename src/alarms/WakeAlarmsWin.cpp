// The alarm window's list.
#include "alarms/WakeAlarmsWin.hpp"

#include "alarms/NextAlarm.hpp"
#include "alarms/WakeAlarmClock.hpp"
#include "alarms/WakeAlarmEditor.hpp"
#include "engine/Button.hpp"
#include "engine/Label.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "language/LanguageManager.hpp"
#include "platform/Log.hpp"
#include "platform/SafeText.hpp"
#include "platform/Services.hpp"
#include "settings/ModelManager.hpp"
#include "ui/MainScreen.hpp"

namespace grove {

void WakeAlarmsWin::bind() {
    if (bound_) return;
    bound_ = true;
    clock_ = scene()->findComponent<WakeAlarmClock>("WakeAlarms");
    language_ = scene()->findComponent<LanguageManager>("LanguageManager");
    model_ = scene()->findComponent<ModelManager>("ModelManager");
    main_ = scene()->findComponent<MainScreen>("UIManager");
}

void WakeAlarmsWin::start() { bind(); }

void WakeAlarmsWin::update() {
    // A ring writes the file too (a once alarm turns itself off): the rows follow it.
    const WakeAlarmStore* s = store();
    if (displayLanguage() != shownLanguage_ || (s && s->revision() != shownRevision_)) intUI();
}

WakeAlarmStore* WakeAlarmsWin::store() {
    bind();
    // The alarm clock reads the file when it starts; before that there is nothing to edit.
    return clock_ && clock_->hasStarted() ? &clock_->store() : nullptr;
}

std::string WakeAlarmsWin::word(int id) {
    bind();
    return language_ ? language_->ShowWord(id) : std::string();
}

bool WakeAlarmsWin::time24() {
    bind();
    return !model_ || model_->Time24Mode != 0;
}

std::string WakeAlarmsWin::displayLanguage() {
    bind();
    return model_ ? model_->DisplayLanguage : std::string();
}

MainScreen* WakeAlarmsWin::mainScreen() {
    bind();
    return main_;
}

void WakeAlarmsWin::Open() {

    intUI();
    if (MainScreen* m = mainScreen()) m->openOwnWindow(node());
}

void WakeAlarmsWin::Close() {
    if (editor && editor->node()->activeSelf()) editor->Close();
    if (MainScreen* m = mainScreen()) m->closeOwnWindow(node());
}

void WakeAlarmsWin::AddAlarm() {
    WakeAlarmStore* s = store();
    if (!s) return;
    WakeAlarm a;  // 07:00, once, the first sound, on
    const int id = s->add(a).id;
    services().log->info("Wake alarm added: " + std::to_string(id));
    changed();
    if (editor) editor->Open(id);
}

void WakeAlarmsWin::EditAlarm(int id) {
    if (editor) editor->Open(id);
}

void WakeAlarmsWin::ToggleAlarm(int id) {
    WakeAlarmStore* s = store();
    WakeAlarm* a = s ? s->find(id) : nullptr;
    if (!a) return;
    a->enabled = !a->enabled;
    // Switched on, it counts from now: nothing from before rings, and a day it rang is open again.
    if (a->enabled) {
        a->since = services().clock->now();
        a->lastRung.reset();
    }
    services().log->info("Wake alarm " + std::to_string(id) + (a->enabled ? " on" : " off"));
    if (!a->enabled) endSnoozeOf(id);
    changed();
}

void WakeAlarmsWin::endSnoozeOf(int id) {
    bind();
    if (!clock_) return;
    const AlarmRinging& r = clock_->ringing();
    if (r.state() == AlarmRinging::State::Snoozed && r.alarm() && r.alarm()->id == id) clock_->stop();
}

void WakeAlarmsWin::changed() {
    if (WakeAlarmStore* s = store()) s->save();
    intUI();
    // The alarm clock asks for no frames while it has no alarms: it looks at once.
    scene()->requestFrame(0);
}

void WakeAlarmsWin::fillRow(Node* row, const WakeAlarm& a) {
    auto set = [&](const char* path, const std::string& text) {
        if (Node* n = row->childByPath(path))
            if (Label* l = n->get<Label>()) l->setText(text);
    };
    const WordOf w = [this](int id) { return word(id); };
    set("Time", alarmTimeText(a.hour, a.minute, time24(), w));
    set("Days", daysText(a.days, w));
    set("Label/Text", safeText(a.label, WakeAlarmEditor::MaxLabel * 4));
    // Without a label the days stand in the middle of the row, beside the time.
    if (Node* days = row->childByPath("Days")) days->setAnchors(0, a.label.empty() ? 0 : 0.5f, 1, 1);
    if (Node* on = row->childByPath("Switch/SwitchOnBtn")) on->setActive(a.enabled);
    if (Node* off = row->childByPath("Switch/SwitchOffBtn")) off->setActive(!a.enabled);
    if (Button* b = row->get<Button>()) b->setArgument(a.id);
    if (Node* sw = row->childByPath("Switch"))
        if (Button* b = sw->get<Button>()) b->setArgument(a.id);
}

void WakeAlarmsWin::intUI() {
    bind();
    shownLanguage_ = model_ ? model_->DisplayLanguage : std::string();
    for (auto& [label, id] : words)
        if (label) {
            const std::string w = word(id);
            if (!w.empty()) label->setText(w);
        }
    WakeAlarmStore* s = store();
    shownRevision_ = s ? s->revision() : -1;
    const size_t n = s ? s->alarms().size() : 0;
    if (NoAlarms) NoAlarms->setActive(n == 0);
    if (!List || !RowTemplate) return;
    // Rows are kept while the count stays, so that a tap on a switch redraws in place.
    while (List->children().size() > n) List->children().back()->destroy();
    while (List->children().size() < n) {
        Node* row = Node::instantiate(*RowTemplate, List);
        row->setActive(true);
    }
    for (size_t i = 0; i < n; ++i) {
        Node* row = List->children()[i];
        const WakeAlarm& a = s->alarms()[i];
        row->setName("WakeAlarm" + std::to_string(a.id));
        const float top = float(i) * (RowHeight + RowGap);
        row->setAnchors(0, 0, 1, 0);
        row->setOffsets(0, top, 0, top + RowHeight);
        fillRow(row, a);
    }
    List->setOffsetMax({0, n ? float(n) * (RowHeight + RowGap) - RowGap : 0.0f});
    scene()->markDirty();
}

void WakeAlarmsEntry::update() {
    if (!window || !caption) return;
    const std::string lang = window->displayLanguage();
    if (lang == shown_) return;
    shown_ = lang;
    const std::string w = window->word(alarmwords::Alarms);
    if (!w.empty()) caption->setText(w);
}

void WakeAlarmsEntry::Open() {
    if (window) window->Open();
}

}  // namespace grove
