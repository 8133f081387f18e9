#pragma once
// All sound: the 26 alarm sounds played once, and the 12 background sounds on one background
// player that loops the clip it holds. The choices are ModelManager.AlmClipId and BgmClipId.
// Nothing plays when the app starts; a stored background sound waits for a tap.
#include <array>
#include <string_view>
#include <vector>

#include "engine/Component.hpp"
#include "platform/AudioOutput.hpp"
#include "sound/SoundSettings.hpp"

namespace grove {

class ModelManager;
class SoundPlayer;

class AudioManager : public Component {
public:
    // The sounds in id order; each is the file "sounds/<name>.ogg" in the resource folder.
    static constexpr std::array<std::string_view, 26> AlarmNames{
        "Beep",      "Beeps",      "Bell1",      "Bell2",       "BicycleBell", "Birdcall",  "CarHorn",
        "ClownHorn", "CockCrow",   "Cuckoo",     "DrumCymbalCrash", "Fanfare", "Music1",    "Music2",
        "Music3",    "PartyHorn",  "Percussion", "PianoMusic",  "RingTone",    "Satellite", "SchoolBell",
        "ToyNoisemakerHonk", "Victory", "Whistle", "WindChimes", "WindUp"};
    static constexpr std::array<std::string_view, 12> BgmNames{
        "Classroom", "Coffeeshop", "FireBurning", "Library",          "OceanShore",       "Rain",
        "Stream",    "Ticking",    "Wilderness",  "WindThroughTrees", "WindWithCrickets", "FastTicking"};

    std::vector<AudioClipPtr> almClip;
    std::vector<AudioClipPtr> bgmClip;
    SoundPlayer* bgmAudio = nullptr;
    ModelManager* modelManager = nullptr;

    // Binds the settings record and loads the clip list, before any component starts.
    void awake() override;

    void PlayAlamAudio();
    void TryPlayAlarmAudio(int id);
    // Cuts short the alarm sounds that still sound (a preview whose window closed).
    void StopAlarmAudio();
    void PlayBgm();
    void StopBgm();
    void TryPlayBgm(int id);

    // The ringing wake-up alarm: sound `id` repeated on the alarm stream (beside one-shots and
    // previews, which do not cut it) until StopWakeAlarm, at the alarm volume times `rise`
    // (0..1, moved on with SetWakeAlarmRise); the background is ducked under it and comes back
    // over RecoverSeconds once it stops.
    void PlayWakeAlarm(int id, double rise);
    void SetWakeAlarmRise(double rise);
    void StopWakeAlarm();

    // The volumes and the sleep timer, read from their keys when the scene wakes.
    const SoundSettings& soundSettings() const { return settings_; }
    // Each applies at once, to what plays now (previews included), and is saved unless `keep` is
    // false (a slider while it is held: its release keeps the level, one write per gesture).
    void SetBgmVolume(int percent, bool keep = true);
    void SetAlarmVolume(int percent, bool keep = true);
    // Off (0) or minutes from the list; while a background sound plays its countdown starts anew.
    void SetBgmSleepMinutes(int minutes);
    // Seconds until the sleep timer stops the background sound (its 20 s fade included), or a
    // negative value while it does not run.
    double sleepSecondsLeft() const;

    // The alarm lowers the background by this much, and it comes back over RecoverSeconds.
    static constexpr double DuckDecibels = -12.0;
    static constexpr double RecoverSeconds = 2.0;
    static constexpr double SleepFadeSeconds = 20.0;

    // Follows the duck and the sleep timer and sets the output's gains.
    void update() override;

private:
    void startSleepTimer();
    void applyGains();
    void save();
    void loadClips();
    SoundPlayer& player();
    const AudioClipPtr& clipAt(const std::vector<AudioClipPtr>& list, int id, const char* what) const;

    SoundSettings settings_;
    bool alarmSounding_ = false;  // the focus alarm was played and still sounds
    double duckDb_ = 0.0;         // the background's duck now, DuckDecibels..0
    double wakeRise_ = 1.0;       // the ringing alarm's share of the alarm volume
    double sleepEnds_ = -1.0;     // engine time when the countdown reaches zero; < 0: off
};

}  // namespace grove
