/*
 * Loads and saves the desktop start choice through one table of ranged keys.
 */
#include "desktop/DesktopSettings.hpp"

#include "settings/RangedKeys.hpp"

namespace grove {

namespace {

// Load and save share this table, so a row added here takes part in both.
constexpr RangedKey<DesktopSettings> kKeys[] = {
    {"StartFullScreen", &DesktopSettings::StartFullScreen, 0, 1},
};

}  // namespace

DesktopSettings DesktopSettings::load(const PreferenceStore& prefs, Log& log) {
    DesktopSettings s;
    loadRangedKeys<DesktopSettings>(s, kKeys, prefs, log);
    return s;
}

void DesktopSettings::save(PreferenceStore& prefs) const { saveRangedKeys<DesktopSettings>(*this, kKeys, prefs); }

bool startsFullScreen(bool commandLine, const PreferenceStore& prefs, Log& log) {
    // When the command line asks for full screen, the store is not read.
    return commandLine || DesktopSettings::load(prefs, log).StartFullScreen == 1;
}

}  // namespace grove
