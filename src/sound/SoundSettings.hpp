#pragma once
// The sound levels and the sleep timer: their own keys in the preference store, each with a
// range and a default. A stored value out of its range reads as the default, with a log line.
#include <array>

namespace grove {

class Log;
class PreferenceStore;

struct SoundSettings {
    // The sleep timer's choices in minutes; 0 is off.
    static constexpr std::array<int, 6> SleepChoices{0, 15, 30, 45, 60, 90};

    int BgmVolume = 100;   // percent, 0-100
    int AlarmVolume = 100;  // percent, 0-100
    int BgmSleepMinutes = 0;  // one of SleepChoices

    static SoundSettings load(const PreferenceStore& prefs, Log& log);
    // Writes the three keys in one write.
    void save(PreferenceStore& prefs) const;
};

}  // namespace grove
