#pragma once
// One alarm ringing: its sound's volume rises from StartVolume to full over RiseSeconds; a snooze
// silences it for the alarm's snooze minutes, then it rings again; left ringing, it stops by itself
// after TimeoutSeconds and counts as missed.
#include <optional>

#include "alarms/WakeAlarms.hpp"
#include "platform/DateTime.hpp"

namespace grove {

class AlarmRinging {
public:
    static constexpr double StartVolume = 0.1;
    static constexpr double RiseSeconds = 30.0;
    static constexpr double TimeoutSeconds = 600.0;

    enum class State { Idle, Ringing, Snoozed };
    enum class Event { None, RingsAgain, TimedOut };

    // Starts ringing `alarm` (whatever rang or slept before is replaced).
    void ring(const WakeAlarm& alarm, DateTime now);
    void snooze(DateTime now);
    void stop();
    // Moves the ringing on to `now`: a snooze that has run out rings again; a ring left alone too
    // long stops.
    Event tick(DateTime now);

    State state() const { return state_; }
    const std::optional<WakeAlarm>& alarm() const { return alarm_; }
    std::optional<DateTime> snoozedUntil() const { return state_ == State::Snoozed ? std::optional(until_) : std::nullopt; }
    // The sound's volume, 0 to 1 (0 when not ringing).
    double volume(DateTime now) const;

private:
    State state_ = State::Idle;
    std::optional<WakeAlarm> alarm_;
    DateTime since_;  // when the current ring started
    DateTime until_;  // when a snooze runs out
};

}  // namespace grove
