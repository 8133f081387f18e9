// The ring's rise, snooze and time-out.
#include "alarms/AlarmRinging.hpp"

#include <algorithm>

namespace grove {

void AlarmRinging::ring(const WakeAlarm& alarm, DateTime now) {
    alarm_ = alarm;
    state_ = State::Ringing;
    since_ = now;
}

void AlarmRinging::snooze(DateTime now) {
    if (state_ != State::Ringing) return;
    state_ = State::Snoozed;
    until_ = now.addMinutes(alarm_->snooze);
}

void AlarmRinging::stop() {
    state_ = State::Idle;
    alarm_.reset();
}

AlarmRinging::Event AlarmRinging::tick(DateTime now) {
    if (state_ == State::Snoozed && now >= until_) {
        state_ = State::Ringing;
        since_ = now;
        return Event::RingsAgain;
    }
    if (state_ == State::Ringing) {
        // A clock set back while ringing starts the count afresh rather than ringing for ever.
        if (now < since_) since_ = now;
        if ((now - since_).totalSeconds() >= TimeoutSeconds) {
            stop();
            return Event::TimedOut;
        }
    }
    return Event::None;
}

double AlarmRinging::volume(DateTime now) const {
    if (state_ != State::Ringing) return 0.0;
    const double t = std::clamp((now - since_).totalSeconds() / RiseSeconds, 0.0, 1.0);
    return StartVolume + (1.0 - StartVolume) * t;
}

}  // namespace grove
