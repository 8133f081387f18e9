#pragma once
// What the window stack may ask of a ringing wake-up alarm: Escape on its window snoozes it (the
// safe answer: the alarm comes back). The alarm clock implements it on the object "WakeAlarms".
namespace grove {

class RingingAlarm {
public:
    virtual void snooze() = 0;

protected:
    ~RingingAlarm() = default;
};

}  // namespace grove
