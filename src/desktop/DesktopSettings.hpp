#pragma once
// How the clock starts on a desktop: a key of its own in the preference store, with a range and
// a default (off: the window opens as the command line says).
namespace grove {

class Log;
class PreferenceStore;

struct DesktopSettings {
    int StartFullScreen = 0;  // 1: every start opens full screen, as --fullscreen does

    static DesktopSettings load(const PreferenceStore& prefs, Log& log);
    void save(PreferenceStore& prefs) const;
};

// Whether the window opens full screen: asked on the command line, or the stored choice.
bool startsFullScreen(bool commandLine, const PreferenceStore& prefs, Log& log);

}  // namespace grove
