// The next ring and the alarms' words.
#include "alarms/NextAlarm.hpp"

#include <algorithm>
#include <cstdio>

#include "language/WordFill.hpp"

namespace grove {
namespace {

constexpr int64_t DayMs = 86400000;

DateTime midnight(DateTime t) { return DateTime::fromParts(t.year(), t.month(), t.day()); }

bool sameDay(DateTime a, DateTime b) { return a.year() == b.year() && a.month() == b.month() && a.day() == b.day(); }

// Sunday, 0 from weekday(), becomes 7, so that the days run from Monday 1 to Sunday 7 as in an
// alarm's list of days.
int isoWeekday(DateTime t) { return t.weekday() == 0 ? 7 : t.weekday(); }

}  // namespace

std::optional<NextRing> nextRing(const std::vector<WakeAlarm>& alarms, DateTime now) {
    const DateTime minuteStart = DateTime::fromMilliseconds(now.milliseconds() - now.milliseconds() % 60000);
    const DateTime today = midnight(now);
    std::optional<NextRing> best;
    for (const WakeAlarm& a : alarms) {
        if (!a.enabled) continue;
        // Eight days, not seven: on a Monday at 08:00 an alarm for Mondays at 07:00 fails at d = 0
        // and is found at d = 7.
        for (int d = 0; d < 8; ++d) {
            // Midnight of each day again, so that a day of 23 or 25 hours keeps the wall time.
            const DateTime noon = today.addMilliseconds(d * DayMs + DayMs / 2);
            const DateTime day = midnight(noon);
            const DateTime due = DateTime::fromParts(day.year(), day.month(), day.day(), a.hour, a.minute);
            if (due < minuteStart || !a.ringsOn(day)) continue;
            if (a.lastRung && *a.lastRung >= day) continue;
            // On equal times the alarm earlier in the list wins. Later days of the same alarm can
            // only be later, hence the break below. The result points into the caller's vector and
            // holds only until that vector changes.
            if (!best || due < best->due) best = NextRing{&a, due};
            break;
        }
    }
    return best;
}

std::string alarmTimeText(int hour, int minute, bool time24, const WordOf& word) {
    char text[16];
    if (time24) {
        std::snprintf(text, sizeof text, "%02d:%02d", hour, minute);
        return text;
    }
    // Hours 0 and 12 both read 12, and 13 reads 1.
    const int h12 = hour % 12 == 0 ? 12 : hour % 12;
    std::snprintf(text, sizeof text, "%d:%02d", h12, minute);
    // The mark's word holds the time's place: "%s AM", "上午%s".
    return fillWord(word(hour < 12 ? alarmwords::AM : alarmwords::PM), text, ValueBeside::Before);
}

std::string snoozedText(DateTime until, bool time24, const WordOf& word) {
    return fillWord(word(alarmwords::SnoozedUntil), alarmTimeText(until.hour(), until.minute(), time24, word));
}

std::string nextRingText(const NextRing& next, DateTime now, bool time24, const WordOf& word) {
    std::string day;
    // A ring today leaves the day word empty. Tomorrow is tested at 36 hours past midnight, about
    // noon, so a day of 23 or 25 hours still gives the right date.
    if (sameDay(next.due, now)) {
    } else if (sameDay(next.due, midnight(now).addMilliseconds(DayMs + DayMs / 2))) {
        day = word(alarmwords::Tomorrow);
    } else {
        // Sunday gives 240007 + 7 - 1 = 240013. A ring a full week away reads as today's weekday.
        day = word(alarmwords::Monday + isoWeekday(next.due) - 1);
    }
    std::string text = word(alarmwords::Next);
    if (!day.empty()) text += " " + day;
    return text + " " + alarmTimeText(next.due.hour(), next.due.minute(), time24, word);
}

std::string daysText(const std::vector<int>& days, const WordOf& word) {
    if (days.empty()) return word(alarmwords::Once);
    if (days.size() == 7) return word(alarmwords::EveryDay);
    // The lists are compared element by element, so the days must be in ascending order; the same
    // five in another order would be spelt out one by one.
    if (days == std::vector<int>{1, 2, 3, 4, 5}) return word(alarmwords::Weekdays);
    if (days == std::vector<int>{6, 7}) return word(alarmwords::Weekends);
    std::string text;
    for (int d : days) {
        // A number outside 1 to 7 would pick a word that is no day's name.
        if (d < 1 || d > 7) continue;
        if (!text.empty()) text += " ";
        text += word(alarmwords::Monday + d - 1);
    }
    return text;
}

std::string minutesText(int minutes, const WordOf& word) {
    return fillWord(word(alarmwords::Minutes), std::to_string(minutes), ValueBeside::Before);
}

}  // namespace grove
