#pragma once
// One row of a sound window that sets a level: the background's or the alarm's volume (steps of
// 10 %), or the background's sleep timer (off, 15 ... 90 minutes; while it runs, the time left).
// Each step applies at once through AudioManager, which keeps it.
#include <string>

#include "engine/Component.hpp"

namespace grove {

class AudioManager;
class LanguageManager;
class Label;

class SoundLevelRow : public Component {
public:
    enum Kind { BgmVolume, AlarmVolume, BgmSleep };
    static constexpr int WordVolume = 250000, WordSleep = 250001, WordOff = 250002, WordMinutes = 250003,
                         WordLeft = 250004;

    Kind kind = BgmVolume;
    Label* caption = nullptr;
    Label* value = nullptr;

    void start() override;
    void update() override;
    void Up();
    void Down();
    // What the value shows now, in the display language.
    std::string valueText();

private:
    void step(int direction);
    std::string word(int id);
    AudioManager* audio_ = nullptr;
    LanguageManager* language_ = nullptr;
    std::string shownCaption_, shownValue_;
};

}  // namespace grove
