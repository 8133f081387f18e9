#pragma once
// Wake-up alarms and their file "WakeAlarms.json" in the data folder:
//   {"alarms": [{"id": 1, "time": "07:00", "days": [1,2,3,4,5], "sound": 3, "enabled": true,
//                "label": "Work", "snooze": 9, "lastRung": "2026-12-22"}]}
// days are 1 Monday .. 7 Sunday (none: the alarm rings once, then turns itself off); sound is an
// index into the alarm sounds; snooze is in minutes. "lastRung" is the date of the day whose ring
// was last dealt with (rung or reported missed), so that a restart or a clock set back never rings
// the same day twice; "since" is when the alarm was set, so that a start never reports a ring from
// before it existed.
//
// The file is never lost: one that does not parse is kept aside as "WakeAlarms.json.corrupt-<time>"
// before a new one is started; an entry that is not valid is skipped (with a log line) but written
// back as it was, so that nothing stored disappears; every write replaces the file atomically.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/DateTime.hpp"

namespace grove {

class DeviceClock;
class Files;
class Log;

struct WakeAlarm {
    static constexpr int SoundCount = 26;
    static constexpr int MinSnooze = 1;
    static constexpr int MaxSnooze = 30;

    int id = 0;
    int hour = 7;
    int minute = 0;
    std::vector<int> days;  // sorted, each once, 1 Monday .. 7 Sunday; empty: once
    int sound = 0;
    bool enabled = true;
    std::string label;
    int snooze = 9;
    std::optional<DateTime> lastRung;  // midnight of the day last dealt with
    std::optional<DateTime> since;

    bool once() const { return days.empty(); }
    // Whether the alarm rings on the day of `date` (any day for a once alarm).
    bool ringsOn(const DateTime& date) const;
    // "07:00"
    std::string timeText() const;
};

struct WakeAlarmList {
    std::vector<WakeAlarm> alarms;
    std::vector<nlohmann::json> skipped;  // entries that were not valid, kept as they were
};

namespace wakealarms {
// nullopt (with the reason in `why`) when the text is not an alarm file at all; entries that are
// not valid are logged and kept apart.
std::optional<WakeAlarmList> parse(const std::string& text, Log& log, std::string* why = nullptr);
std::string toJson(const WakeAlarmList& list);
// "HH:MM", 00:00 .. 23:59, exactly five characters.
bool parseTime(const std::string& text, int& hour, int& minute);
}  // namespace wakealarms

// The alarms as stored in the data folder.
class WakeAlarmStore {
public:
    static constexpr const char* FileName = "WakeAlarms.json";

    WakeAlarmStore(Files& files, Log& log, const DeviceClock& clock) : files_(files), log_(log), clock_(clock) {}

    // Reads the file (none: no alarms). An unreadable file is kept aside and a new one started.
    void load();
    // Writes the alarms; false (with a log line) when the file could not be written.
    bool save();

    std::vector<WakeAlarm>& alarms() { return list_.alarms; }
    const std::vector<WakeAlarm>& alarms() const { return list_.alarms; }
    WakeAlarm* find(int id);
    // A new alarm with the next free id, counted from now; not yet saved.
    WakeAlarm& add(WakeAlarm alarm);
    bool remove(int id);
    // Counts the loads and writes: what shows the alarms looks again when it moves.
    int revision() const { return revision_; }

private:
    void keepAside(const std::string& text, const std::string& why);

    Files& files_;
    Log& log_;
    const DeviceClock& clock_;
    WakeAlarmList list_;
    int revision_ = 0;
};

}  // namespace grove
