#pragma once
// All sound: the 26 alarm sounds played once, and the 12 background sounds on one background
// player that loops the clip it holds. The choices are ModelManager.AlmClipId and BgmClipId.
// Nothing plays when the app starts; a stored background sound waits for a tap.
#include <array>
#include <string_view>
#include <vector>

#include "engine/Component.hpp"
#include "platform/AudioOutput.hpp"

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
    void PlayBgm();
    void StopBgm();
    void TryPlayBgm(int id);

private:
    void loadClips();
    SoundPlayer& player();
    const AudioClipPtr& clipAt(const std::vector<AudioClipPtr>& list, int id, const char* what) const;
};

}  // namespace grove
