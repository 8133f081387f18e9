/*
 * Loads and saves the night settings through one table of keys, fields and ranges, and answers
 * whether a given minute is night.
 */
#include "night/NightSettings.hpp"

#include <cstdio>

#include "settings/RangedKeys.hpp"

namespace grove {

namespace {

// Both load() and save() walk this table, so a field without a row is neither read nor written.
constexpr RangedKey<NightSettings> kKeys[] = {
    {"NightMode", &NightSettings::NightMode, 0, 2},
    {"NightStart", &NightSettings::NightStart, 0, 1439},
    {"NightEnd", &NightSettings::NightEnd, 0, 1439},
    {"NightBrightness", &NightSettings::NightBrightness, 5, 100},
    {"NightHideExtras", &NightSettings::NightHideExtras, 0, 1},
    {"NightWarm", &NightSettings::NightWarm, 0, 1},
    {"BurnInShift", &NightSettings::BurnInShift, 0, 1},
};

}  // namespace

// A key never written keeps its default without a word: that is every first night.
NightSettings NightSettings::load(const PreferenceStore& prefs, Log& log) {
    NightSettings s;
    loadRangedKeys<NightSettings>(s, kKeys, prefs, log);
    return s;
}

void NightSettings::save(PreferenceStore& prefs) const { saveRangedKeys<NightSettings>(*this, kKeys, prefs); }

bool NightSettings::scheduleHolds(int m) const {
    if (NightStart == NightEnd) return false;
    if (NightStart < NightEnd) return m >= NightStart && m < NightEnd;
    // With 22:00 to 07:00 (1320 to 420), 23:00 (1380) passes the first test and 03:00 (180) the
    // second; 07:00 itself fails both.
    return m >= NightStart || m < NightEnd;  // across midnight
}

bool NightSettings::nightAt(int m) const {
    if (NightMode == On) return true;
    if (NightMode == Scheduled) return scheduleHolds(m);
    return false;
}

std::string minuteText(int m) {
    // Minutes outside the day wrap round, so -15 reads "23:45".
    m = ((m % 1440) + 1440) % 1440;
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d:%02d", m / 60, m % 60);
    return buf;
}

}  // namespace grove
