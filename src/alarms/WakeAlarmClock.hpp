#pragma once
// The wake-up alarms in the running app: reads the alarm file at start (saying what was missed
// while the app was closed), looks at the clock each frame, rings what is due (lighting the night
// screen to day and looping the alarm's sound, rising from a tenth of the alarm volume to all of
// it over the first 30 s), and keeps each alarm's ring record in the file.
// With no alarm set it reads nothing but the file's absence and asks for no frames.
#include <memory>
#include <optional>
#include <string>

#include "alarms/AlarmRinging.hpp"
#include "alarms/AlarmWatch.hpp"
#include "alarms/WakeAlarms.hpp"
#include "engine/Component.hpp"

namespace grove {

class AudioManager;
class Label;
class LanguageManager;
class NightMode;
class Node;

class WakeAlarmClock : public Component {
public:
    // The ringing window, above every other window, and its captions (scene content).
    Node* RingWin = nullptr;
    Label* RingTime = nullptr;
    Label* RingLabel = nullptr;
    Label* RingLate = nullptr;
    Label* SnoozeText = nullptr;
    Label* StopText = nullptr;

    static constexpr int SnoozeWord = 230000;
    static constexpr int StopWord = 230001;
    static constexpr int LateWord = 230002;
    static constexpr int MissedWord = 230003;  // "Missed alarm:" before the alarms' times

    // The line on the main screen that says which alarms were missed; a tap on it clears it.
    Node* MissedNote = nullptr;
    Label* MissedText = nullptr;
    void dismissMissed();

    void start() override;
    void update() override;
    // Space snoozes a ring, Return stops it (Escape, which the window stack hands on, snoozes).
    bool onKey(Key k) override;

    WakeAlarmStore& store() { return *store_; }
    const AlarmRinging& ringing() const { return ringing_; }
    // The user's answers to a ring.
    void snooze();
    void stop();
    // The alarms missed (while closed, passed over by the clock, or left ringing), newest last,
    // as "HH:MM label"; cleared by the main screen once said.
    std::vector<std::string> missed;
    // Whether the ring now sounding is late (the clock passed over its time).
    bool late() const { return late_; }

private:
    void ring(const AlarmDue& due);
    // The alarm's sound, looped from the start of its rise; and its end.
    void playSound();
    void stopSound();
    void showWindow(bool shown);
    void showMissed();
    void noteMissed(int id);
    void persist();

    std::unique_ptr<WakeAlarmStore> store_;
    AlarmWatch watch_;
    AlarmRinging ringing_;
    NightMode* night_ = nullptr;
    AudioManager* audio_ = nullptr;
    LanguageManager* language_ = nullptr;
    bool late_ = false;
};

}  // namespace grove
