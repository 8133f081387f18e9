#pragma once
// The focus timer: every frame it counts the running period down on its two labels, and in the
// first frame at or after the end it runs the end sequence: the result window with the tree,
// "00:00", the alarm, idle again, the settings saved and the period added to the focus record.
//
// The end is one step that cannot repeat and cannot lose the period: the record is written
// first (a retry finds it by its start and does not double it), then the timer goes idle and
// the settings are saved; no failing step (window, sound, save) stops the others. A record that
// cannot be written waits with the settings (PendingRecords) and is written at the next start,
// or as soon as the file can be written again, tried once a minute; the result window and the
// save notice tell the user.
//
// A running period survives a restart: its start moment is kept with the settings (as ISO 8601
// local time in TomatoClockAlamStartTimeToString) and read back when the timer starts.
#include <optional>

#include "engine/Component.hpp"
#include "platform/DateTime.hpp"
#include "settings/StartPriority.hpp"

namespace grove {

class AlarmRecordList;
class AlarmResult;
class AudioManager;
class DataManager;
class Label;
class MainScreen;
class ModelManager;
class Node;
class SaveFailureListener;

class TomatoClock : public Component {
public:
    Label* Time = nullptr;
    MainScreen* uiManager = nullptr;
    ModelManager* modelManager = nullptr;
    AudioManager* audioManager = nullptr;
    DataManager* dataManager = nullptr;
    Label* TreeTime = nullptr;
    Node* AlarmRecordListWin = nullptr;

    // Right after the main-screen controller, so a restored period counts from the first frame.
    int startPriority() const override { return StartPriority::Screen + 1; }
    void start() override;
    void update() override;

    void openTomatoClock();
    void PlayAlamAudio();

    // Writes the records that wait in PendingRecords; true when none waits any more.
    bool writePendingRecords();

    static constexpr double RetrySeconds = 60;

private:
    void restorePeriod();
    void endPeriod(const DateTime& now);
    AlarmRecordList* recordList() const;
    std::optional<DateTime> lastRetry_;
    // Found when a period first ends and kept.
    AlarmResult* alarmResult_ = nullptr;
    SaveFailureListener* saveNotice_ = nullptr;
};

}  // namespace grove
