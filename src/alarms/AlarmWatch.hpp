#pragma once
// When the alarms ring, read off the app's clock. Each look at the clock covers the time since the
// previous look, so that a clock that jumps forward (set by hand, or the hour skipped by daylight
// saving) still rings what it passed over, late and saying so, up to LateLimit late; older than
// that it is reported missed. A clock that goes back (set by hand, or the repeated hour) never
// rings a day a second time: each alarm keeps the day it last dealt with.
#include <cstdint>
#include <optional>
#include <vector>

#include "alarms/WakeAlarms.hpp"
#include "platform/DateTime.hpp"

namespace grove {

struct AlarmDue {
    int id = 0;
    DateTime due;       // when it was set to ring
    bool late = false;  // rings after its own minute
    bool operator==(const AlarmDue&) const = default;
};

class AlarmWatch {
public:
    static constexpr int64_t LateLimitMs = 60 * 60 * 1000;
    static constexpr int64_t MissedWindowMs = 12 * 60 * 60 * 1000;

    struct Result {
        std::vector<AlarmDue> ring;
        std::vector<AlarmDue> missed;
        bool changed = false;  // some alarm's record changed: the file is to be saved
    };

    // The latest time `alarm` was due in (from, to] that it has not dealt with, if any.
    static std::optional<DateTime> dueIn(const WakeAlarm& alarm, DateTime from, DateTime to);

    // The first look after the app starts: what was due in the last 12 hours while it was not
    // running is reported missed (and recorded, so it is said once); the current minute still rings.
    Result start(std::vector<WakeAlarm>& alarms, DateTime now);
    // Every later look.
    Result tick(std::vector<WakeAlarm>& alarms, DateTime now);

private:
    // Records that `alarm` dealt with its ring at `due` (a once alarm then turns itself off).
    static void settle(WakeAlarm& alarm, DateTime due);
    std::optional<DateTime> prev_;
};

}  // namespace grove
