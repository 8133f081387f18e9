#pragma once
// The wake-up alarms in the running app: reads the alarm file at start (saying what was missed
// while the app was closed), looks at the clock each frame, rings what is due (lighting the night
// screen to day and playing the alarm's sound), and keeps each alarm's ring record in the file.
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
class NightMode;

class WakeAlarmClock : public Component {
public:
    void start() override;
    void update() override;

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
    void playSound();
    void noteMissed(int id);
    void persist();

    std::unique_ptr<WakeAlarmStore> store_;
    AlarmWatch watch_;
    AlarmRinging ringing_;
    NightMode* night_ = nullptr;
    AudioManager* audio_ = nullptr;
    bool late_ = false;
};

}  // namespace grove
