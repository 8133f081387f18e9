#pragma once
// The night settings: their own keys in the preference store beside the look's, each with a
// range and a default. A stored value out of its range reads as the default, with a log line.
#include <string>

namespace grove {

class Log;
class PreferenceStore;

struct NightSettings {
    enum Mode { Off = 0, On = 1, Scheduled = 2 };

    int NightMode = Off;
    int NightStart = 22 * 60;  // minutes after midnight
    int NightEnd = 7 * 60;
    int NightBrightness = 30;  // percent of the day's light at night
    int NightHideExtras = 1;   // hide the picture, the saying, the focus time and the button bar
    int NightWarm = 0;         // dim warm red digits
    int BurnInShift = 0;       // move the clock a few pixels now and then

    static NightSettings load(const PreferenceStore& prefs, Log& log);
    // Writes all seven keys in one write.
    void save(PreferenceStore& prefs) const;

    // Whether the schedule's window holds a wall-clock minute of the day (0-1439). The window runs
    // from NightStart up to, not including, NightEnd and may cross midnight; equal ends: no night.
    bool scheduleHolds(int minuteOfDay) const;
    // Whether it is night at that minute, as the mode says.
    bool nightAt(int minuteOfDay) const;
};

// "HH:MM" of a minute of the day.
std::string minuteText(int minuteOfDay);

}  // namespace grove
