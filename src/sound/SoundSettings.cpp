#include "sound/SoundSettings.hpp"

#include <algorithm>
#include <string>

#include "platform/Log.hpp"
#include "platform/PreferenceStore.hpp"

namespace grove {

namespace {

bool inRange(const char* key, int v) {
    if (std::string(key) == "BgmSleepMinutes")
        return std::find(SoundSettings::SleepChoices.begin(), SoundSettings::SleepChoices.end(), v) !=
               SoundSettings::SleepChoices.end();
    return v >= 0 && v <= 100;
}

struct Key {
    const char* key;
    int SoundSettings::*field;
    const char* range;
};

constexpr Key kKeys[] = {
    {"BgmVolume", &SoundSettings::BgmVolume, "0-100"},
    {"AlarmVolume", &SoundSettings::AlarmVolume, "0-100"},
    {"BgmSleepMinutes", &SoundSettings::BgmSleepMinutes, "0, 15, 30, 45, 60 or 90"},
};

}  // namespace

SoundSettings SoundSettings::load(const PreferenceStore& prefs, Log& log) {
    SoundSettings s;
    for (const Key& k : kKeys) {
        if (!prefs.hasKey(k.key)) continue;  // never written: the default, without a word
        const int v = prefs.getInt(k.key);
        if (!inRange(k.key, v)) {
            log.info(std::string(k.key) + " " + std::to_string(v) + " is out of range " + k.range + ", read as " +
                     std::to_string(s.*(k.field)));
            continue;
        }
        s.*(k.field) = v;
    }
    return s;
}

void SoundSettings::save(PreferenceStore& prefs) const {
    PreferenceBatch batch(prefs);
    for (const Key& k : kKeys) prefs.setInt(k.key, this->*(k.field));
    batch.commit();
}

}  // namespace grove
