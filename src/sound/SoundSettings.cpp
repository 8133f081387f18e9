/*
 * Loads and saves the sound settings through one table that ties each stored key to its member and
 * range, so both directions use the same rows; loading starts from the struct's defaults.
 */
#include "sound/SoundSettings.hpp"

#include "settings/RangedKeys.hpp"

namespace grove {

namespace {

constexpr RangedKey<SoundSettings> kKeys[] = {
    {"BgmVolume", &SoundSettings::BgmVolume, 0, 100},
    {"AlarmVolume", &SoundSettings::AlarmVolume, 0, 100},
    {"BgmSleepMinutes", &SoundSettings::BgmSleepMinutes, 0, 90, SoundSettings::SleepChoices},
};

}  // namespace

SoundSettings SoundSettings::load(const PreferenceStore& prefs, Log& log) {
    SoundSettings s;
    loadRangedKeys<SoundSettings>(s, kKeys, prefs, log);
    return s;
}

void SoundSettings::save(PreferenceStore& prefs) const { saveRangedKeys<SoundSettings>(*this, kKeys, prefs); }

}  // namespace grove
