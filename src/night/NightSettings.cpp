#include "night/NightSettings.hpp"

#include <cstdio>

#include "platform/Log.hpp"
#include "platform/PreferenceStore.hpp"

namespace grove {

namespace {

struct Key {
    const char* key;
    int NightSettings::*field;
    int low, high;
};

constexpr Key kKeys[] = {
    {"NightMode", &NightSettings::NightMode, 0, 2},
    {"NightStart", &NightSettings::NightStart, 0, 1439},
    {"NightEnd", &NightSettings::NightEnd, 0, 1439},
    {"NightBrightness", &NightSettings::NightBrightness, 5, 100},
    {"NightHideExtras", &NightSettings::NightHideExtras, 0, 1},
    {"NightWarm", &NightSettings::NightWarm, 0, 1},
    {"BurnInShift", &NightSettings::BurnInShift, 0, 1},
};

}  // namespace

NightSettings NightSettings::load(const PreferenceStore& prefs, Log& log) {
    NightSettings s;
    for (const Key& k : kKeys) {
        // A key never written keeps its default without a word: that is every first night.
        if (!prefs.hasKey(k.key)) continue;
        const int v = prefs.getInt(k.key);
        if (v < k.low || v > k.high) {
            log.info(std::string(k.key) + " " + std::to_string(v) + " is out of range " + std::to_string(k.low) +
                     "-" + std::to_string(k.high) + ", read as " + std::to_string(s.*(k.field)));
            continue;
        }
        s.*(k.field) = v;
    }
    return s;
}

void NightSettings::save(PreferenceStore& prefs) const {
    PreferenceBatch batch(prefs);
    for (const Key& k : kKeys) prefs.setInt(k.key, this->*(k.field));
    batch.commit();
}

bool NightSettings::scheduleHolds(int m) const {
    if (NightStart == NightEnd) return false;
    if (NightStart < NightEnd) return m >= NightStart && m < NightEnd;
    return m >= NightStart || m < NightEnd;  // across midnight
}

bool NightSettings::nightAt(int m) const {
    if (NightMode == On) return true;
    if (NightMode == Scheduled) return scheduleHolds(m);
    return false;
}

std::string minuteText(int m) {
    m = ((m % 1440) + 1440) % 1440;
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d:%02d", m / 60, m % 60);
    return buf;
}

}  // namespace grove
