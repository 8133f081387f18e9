#pragma once
// The focus timer: every frame it counts the running period down on its two labels, and in the
// first frame at or after the end it runs the end sequence: the result window with the tree,
// "00:00", the alarm, idle again, the settings saved and the period added to the focus record.
//
// A running period survives a restart: its start moment is kept with the settings (as ISO 8601
// local time in TomatoClockAlamStartTimeToString) and read back when the timer starts.
#include "engine/Component.hpp"
#include "platform/DateTime.hpp"
#include "settings/StartPriority.hpp"

namespace grove {

class AudioManager;
class DataManager;
class Label;
class MainScreen;
class ModelManager;
class Node;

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
    void update() override { openTomatoClock(); }

    void openTomatoClock();
    void PlayAlamAudio();

private:
    void restorePeriod();
    void endPeriod(const DateTime& now);
};

}  // namespace grove
