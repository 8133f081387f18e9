#pragma once
// The editor of one wake-up alarm: its time (hours and minutes, each turned by a drag, the wheel
// or the keys), its days (none: it rings once), its sound with a preview at the alarm volume,
// its label and its snooze length; and deleting it, after a question. Each change is written at
// once.
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.hpp"

namespace grove {

class AudioManager;
class Image;
class Label;
class TextInput;
class WakeAlarmsWin;
struct WakeAlarm;

class WakeAlarmEditor : public Component {
public:
    static constexpr int MaxLabel = 40;  // characters

    // Set with the layout.
    WakeAlarmsWin* list = nullptr;
    Label* HourValue = nullptr;
    Label* MinuteValue = nullptr;
    Label* DaysValue = nullptr;
    struct Day {
        Image* back = nullptr;
        Label* text = nullptr;
    };
    std::vector<Day> DayButtons;  // Monday .. Sunday
    Label* SoundValue = nullptr;
    Label* SnoozeValue = nullptr;
    TextInput* LabelInput = nullptr;
    Node* DeleteWin = nullptr;  // the question before deleting
    Label* DeleteWhich = nullptr;  // the alarm it asks about
    std::vector<std::pair<Label*, int>> words;

    void start() override;
    void update() override;

    // Opens the editor on the alarm with this id.
    void Open(int id);
    void Close();
    int editing() const { return id_; }
    WakeAlarm* alarm();

    // Time: `minutes` added to the time of day, wrapping round midnight both ways.
    void stepTime(int minutes);
    void HourUp() { stepTime(60); }
    void HourDown() { stepTime(-60); }
    void MinuteUp() { stepTime(1); }
    void MinuteDown() { stepTime(-1); }
    // Days: 1 Monday .. 7 Sunday.
    void ToggleDay(int day);
    void SoundUp() { stepSound(1); }
    void SoundDown() { stepSound(-1); }
    void PreviewSound();
    void SnoozeUp() { stepSnooze(1); }
    void SnoozeDown() { stepSnooze(-1); }
    void setLabel(const std::string& text);

    // Delete: the question first; only its own button deletes.
    void DeleteAlarm();
    void ConfirmDelete();
    void CancelDelete();

    void intUI();

private:
    void stepSound(int by);
    void stopPreview();
    AudioManager* audioManager();
    AudioManager* audio_ = nullptr;
    void stepSnooze(int by);
    // A change of when it rings: it counts from now, and a day dealt with before is open again.
    void scheduleChanged(WakeAlarm& a);
    void changed();
    int id_ = 0;
    bool previewed_ = false;  // a preview was played since the editor opened
    std::string shownLanguage_ = "\x01";
};

// One field of the editor's time, hours or minutes: a drag up or down, the wheel and the keys
// (Up and Right forward, Down and Left back) turn it; a tap gives it the keys.
class AlarmTimePicker : public Component {
public:
    WakeAlarmEditor* editor = nullptr;
    int unit = 1;                  // minutes a step: 60 for the hours, 1 for the minutes
    float stepFraction = 0.3f;     // drag travel a step, of the field's height (any screen alike)
    float pixelsPerStep() const;
    Label* value = nullptr;

    bool takesPointer() const override { return true; }
    // A drag on the field turns it rather than scrolling the window: up is forward.
    bool startDragScroll() override;
    void dragScroll(float dy) override;
    void onTap() override;
    bool onWheel(float notches) override;
    bool onFocusedKey(Key k) override;
    void loseFocus() override;
    bool focused() const { return focused_; }
    void refresh();

private:
    float wheel_ = 0;
    int dragSteps_ = 0;  // steps the drag in progress has made
    bool focused_ = false;
};

}  // namespace grove
