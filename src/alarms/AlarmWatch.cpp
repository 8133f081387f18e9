// The alarms' due times against the clock.
#include "alarms/AlarmWatch.hpp"

#include <algorithm>

namespace grove {
namespace {

constexpr int64_t DayMs = 86400000;

DateTime midnight(DateTime t) { return DateTime::fromParts(t.year(), t.month(), t.day()); }

}  // namespace

std::optional<DateTime> AlarmWatch::dueIn(const WakeAlarm& alarm, DateTime from, DateTime to) {
    if (!alarm.enabled || to <= from) return std::nullopt;
    // Nothing older than a week can be due again: the loop stays short whatever the jump.
    if ((to - from).ms > 8 * DayMs) from = to.addMilliseconds(-8 * DayMs);
    for (DateTime day = midnight(to); day.addMilliseconds(DayMs) > from; day = day.addMilliseconds(-DayMs)) {
        const DateTime due = day.addMilliseconds((alarm.hour * 60 + alarm.minute) * int64_t(60000));
        if (due <= from || due > to || !alarm.ringsOn(day)) continue;
        if (alarm.lastRung && *alarm.lastRung >= day) return std::nullopt;  // this day, or later, done
        if (alarm.since && due <= *alarm.since) return std::nullopt;         // before the alarm was set
        return due;
    }
    return std::nullopt;
}

void AlarmWatch::settle(WakeAlarm& alarm, DateTime due) {
    alarm.lastRung = midnight(due);
    if (alarm.once()) alarm.enabled = false;
}

AlarmWatch::Result AlarmWatch::start(std::vector<WakeAlarm>& alarms, DateTime now) {
    Result r;
    const DateTime minuteStart = DateTime::fromMilliseconds(now.milliseconds() - now.milliseconds() % 60000);
    for (WakeAlarm& a : alarms) {
        if (std::optional<DateTime> due = dueIn(a, now.addMilliseconds(-MissedWindowMs), minuteStart.addMilliseconds(-1))) {
            r.missed.push_back({a.id, *due, true});
            settle(a, *due);
            r.changed = true;
        }
    }
    prev_ = minuteStart.addMilliseconds(-1);
    Result now_ = tick(alarms, now);
    r.ring = std::move(now_.ring);
    r.changed = r.changed || now_.changed;
    return r;
}

AlarmWatch::Result AlarmWatch::tick(std::vector<WakeAlarm>& alarms, DateTime now) {
    Result r;
    if (!prev_) prev_ = now;
    const DateTime from = *prev_;
    prev_ = now;
    if (now < from) {
        // Set back: a day already dealt with stays dealt with. Days beyond the new date were done
        // under a clock that was wrong; they must not silence the days to come.
        const DateTime today = midnight(now);
        for (WakeAlarm& a : alarms)
            if (a.lastRung && *a.lastRung > today) {
                a.lastRung = today.addMilliseconds(-DayMs);
                r.changed = true;
            }
    }
    if (now <= from) return r;  // the clock stood still or went back: nothing new is due
    for (WakeAlarm& a : alarms) {
        std::optional<DateTime> due = dueIn(a, from, now);
        if (!due) continue;
        const int64_t lateMs = (now - *due).ms;
        if (lateMs <= LateLimitMs)
            r.ring.push_back({a.id, *due, lateMs >= 60000});
        else
            r.missed.push_back({a.id, *due, true});
        settle(a, *due);
        r.changed = true;
    }
    return r;
}

}  // namespace grove
