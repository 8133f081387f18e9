#pragma once
// When the alarms ring next, and how that and an alarm's days read: the line beside the date and
// the rows of the alarm window share these words.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "alarms/WakeAlarms.hpp"
#include "platform/DateTime.hpp"

namespace grove {

namespace alarmwords {
constexpr int Alarms = 240000;     // the window's title and the menu entry
constexpr int Add = 240001;
constexpr int NoAlarms = 240002;
constexpr int Once = 240003;
constexpr int EveryDay = 240004;
constexpr int Weekdays = 240005;
constexpr int Weekends = 240006;
constexpr int Monday = 240007;     // .. 240013 Sunday, short
constexpr int EditTitle = 240014;
constexpr int Time = 240015;
constexpr int Days = 240016;
constexpr int Sound = 240017;
constexpr int Label = 240018;
constexpr int Snooze = 240019;
constexpr int Minutes = 240020;    // "%d min"
constexpr int Delete = 240021;
constexpr int Done = 240022;
constexpr int DeleteQuestion = 240023;
constexpr int Cancel = 240024;
constexpr int Next = 240025;       // before the next alarm's time beside the date
constexpr int Tomorrow = 240026;
constexpr int Preview = 240027;
constexpr int LabelHint = 240028;
constexpr int AM = 240029;  // "%s AM": the time in its place
constexpr int PM = 240030;
constexpr int DeleteTitle = 240031;
constexpr int SnoozedUntil = 240040;  // "Snoozed until %s": a snoozed ring's time in its place
constexpr int FirstSoundName = 30001;  // the alarm sounds' names, as in the alarm sound window
}  // namespace alarmwords

using WordOf = std::function<std::string(int)>;

struct NextRing {
    const WakeAlarm* alarm = nullptr;
    DateTime due;
};

// The first ring to come at or after the start of `now`'s minute of an enabled alarm, over the
// next eight days; a day an alarm has dealt with already (rung or missed) does not count.
std::optional<NextRing> nextRing(const std::vector<WakeAlarm>& alarms, DateTime now);

// "07:00", or "7:00 AM" ("上午7:00") in the 12-hour display.
std::string alarmTimeText(int hour, int minute, bool time24, const WordOf& word);
// The line beside the date while a ring is snoozed: "Snoozed until 07:09".
std::string snoozedText(DateTime until, bool time24, const WordOf& word);
// The line beside the date: "Alarm 07:00" today, "Alarm tomorrow 07:00", "Alarm Mon 07:00".
std::string nextRingText(const NextRing& next, DateTime now, bool time24, const WordOf& word);
// "Once", "Every day", "Weekdays", "Weekends", or the days' short names: "Mon Wed Fri".
std::string daysText(const std::vector<int>& days, const WordOf& word);
// "%d min" with the number.
std::string minutesText(int minutes, const WordOf& word);

}  // namespace grove
