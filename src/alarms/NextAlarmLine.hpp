#pragma once
// The next wake-up alarm beside the date of each flip face ("Alarm Mon 07:00"), while an alarm
// is on, or when a snoozed ring comes back ("Snoozed until 07:09"); with none, its place is hidden
// and the date line is as it always was. It looks again when the alarms are written (a change, a
// ring), a ring is snoozed or ends, the minute turns or the language changes.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.hpp"

namespace grove {

class Label;
class LanguageManager;
class ModelManager;
class WakeAlarmClock;

class NextAlarmLine : public Component {
public:
    // One label for each face's date line, each on the child of the line's item node.
    std::vector<Label*> labels;

    void start() override;
    void update() override;
    // The text now shown, empty when no alarm is on.
    const std::string& text() const { return text_; }

private:
    void show();
    WakeAlarmClock* clock_ = nullptr;
    LanguageManager* language_ = nullptr;
    ModelManager* model_ = nullptr;
    // What the text was made for: it is made again when one of them moves.
    int revision_ = -1;
    int64_t minute_ = -1;
    int64_t snoozedMinute_ = -1;  // the snoozed ring's minute, -1 while none is snoozed
    int time24_ = -1;
    std::string shownLanguage_, text_;
};

}  // namespace grove
