#pragma once
// The alarm window: the list of wake-up alarms (time, days, label and an on/off switch each),
// a button that adds one, and a tap on a row that opens it in the editor. Every change is
// written to the alarm file at once and the alarm clock, which holds the alarms, acts on it from
// its next look at the clock.
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.hpp"

namespace grove {

class Label;
class LanguageManager;
class MainScreen;
class ModelManager;
class Node;
class WakeAlarmClock;
class WakeAlarmEditor;
class WakeAlarmStore;
struct WakeAlarm;

class WakeAlarmsWin : public Component {
public:
    // Set with the layout.
    Node* List = nullptr;         // the rows' parent; its bottom offset is the list's height
    Node* RowTemplate = nullptr;  // a hidden row: Time, Days, Label, Switch/SwitchOnBtn|SwitchOffBtn
    Node* NoAlarms = nullptr;     // said while there is no alarm
    WakeAlarmEditor* editor = nullptr;
    std::vector<std::pair<Label*, int>> words;  // fixed captions with their word ids
    float RowHeight = 120, RowGap = 12;         // in layout units

    void start() override;
    void update() override;

    // The settings menu's entry: shows the list as it is now.
    void Open();
    void Close();
    // A new alarm (07:00, every day off: once), saved, and opened in the editor.
    void AddAlarm();
    // A row's tap and its switch's tap, with the alarm's id.
    void EditAlarm(int id);
    void ToggleAlarm(int id);

    // Rebuilds the rows and captions from the alarms and the display language.
    void intUI();
    // The shared step after any change of an alarm: write the file, show it everywhere.
    void changed();
    // An alarm deleted or switched off: a snooze of it that still waits ends, so it rings no more.
    void endSnoozeOf(int id);

    // What the list and the editor share, found once.
    WakeAlarmStore* store();
    std::string word(int id);
    bool time24();
    std::string displayLanguage();
    MainScreen* mainScreen();
    WakeAlarmClock* alarmClock() {
        bind();
        return clock_;
    }

private:
    void bind();
    void fillRow(Node* row, const WakeAlarm& a);
    bool bound_ = false;
    WakeAlarmClock* clock_ = nullptr;
    LanguageManager* language_ = nullptr;
    ModelManager* model_ = nullptr;
    MainScreen* main_ = nullptr;
    std::string shownLanguage_ = "\x01";
    int shownRevision_ = -1;
};

// The settings menu's entry of the alarm window: opens it, and says "Alarms" in the display
// language.
class WakeAlarmsEntry : public Component {
public:
    WakeAlarmsWin* window = nullptr;
    Label* caption = nullptr;

    void update() override;
    void Open();

private:
    std::string shown_ = "\x01";
};

}  // namespace grove
