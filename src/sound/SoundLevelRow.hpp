#pragma once
// One row of a sound window that sets a level: the background's or the alarm's volume (a slider
// in whole percents), or the background's sleep timer (a stepper: off, 15 ... 90 minutes; while
// it runs, the time left). A level applies at once through AudioManager; a volume is kept when
// the slider is let go (or at each wheel notch), the sleep timer at each step.
#include <string>

#include "engine/Component.hpp"

namespace grove {

class AudioManager;
class LanguageManager;
class Label;
class Slider;

class SoundLevelRow : public Component {
public:
    enum Kind { BgmVolume, AlarmVolume, BgmSleep };
    static constexpr int WordVolume = 250000, WordSleep = 250001, WordOff = 250002, WordMinutes = 250003,
                         WordLeft = 250004;

    Kind kind = BgmVolume;
    Label* caption = nullptr;
    Label* value = nullptr;
    Slider* slider = nullptr;  // the volumes'; bound in start

    void start() override;
    void update() override;
    void Up();
    void Down();
    // What the value shows now, in the display language.
    std::string valueText();

private:
    void step(int direction);
    void setVolume(int percent, bool keep);
    int volume() const;
    std::string word(int id);
    AudioManager* audio_ = nullptr;
    LanguageManager* language_ = nullptr;
    std::string shownCaption_, shownValue_;
};

}  // namespace grove
