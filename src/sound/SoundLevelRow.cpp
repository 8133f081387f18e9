/*
 * Serves three kinds of row with one component: slider moves and steps go to the audio manager,
 * and the row then redraws from the settings read back from it. start finds the managers and binds
 * the slider; without an audio manager, changes are ignored and the value text is empty. Each
 * update also picks up levels set elsewhere and the running countdown.
 */
#include "sound/SoundLevelRow.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Label.hpp"
#include "engine/Scene.hpp"
#include "engine/Slider.hpp"
#include "language/LanguageManager.hpp"
#include "language/WordFill.hpp"
#include "sound/AudioManager.hpp"
#include "sound/SoundSettings.hpp"

namespace grove {


void SoundLevelRow::start() {
    audio_ = scene()->findComponent<AudioManager>("AudioManager");
    language_ = scene()->findComponent<LanguageManager>("LanguageManager");
    if (slider) {
        slider->steps = 100;
        slider->setValue(float(volume()) / 100);
        // A move only applies the level; the end of the gesture (a release, a wheel notch) keeps it.
        slider->onChange = [this](float v) { setVolume(int(std::lround(v * 100)), false); };
        // Rounded rather than cut off, because a float slightly below 0.29 must still give 29
        // percent, not 28.
        slider->onCommit = [this](float v) { setVolume(int(std::lround(v * 100)), true); };
    }
}

int SoundLevelRow::volume() const {
    if (!audio_) return 0;
    return kind == AlarmVolume ? audio_->soundSettings().AlarmVolume : audio_->soundSettings().BgmVolume;
}

// The kind check matters because the branch below treats anything but BgmVolume as the alarm's
// volume, so a slider on a sleep row would change the alarm.
void SoundLevelRow::setVolume(int percent, bool keep) {
    if (!audio_ || kind == BgmSleep) return;
    if (kind == BgmVolume) audio_->SetBgmVolume(percent, keep);
    else audio_->SetAlarmVolume(percent, keep);
    update();
}

std::string SoundLevelRow::word(int id) {
    const std::string w = language_ ? language_->ShowWord(id) : std::string();
    if (!w.empty()) return w;
    switch (id) {  // without the word list, the English words
        case WordVolume: return "Volume";
        case WordSleep: return "Sleep timer";
        case WordOff: return "Off";
        case WordMinutes: return "%d min";
        default: return "%s left";
    }
}

std::string SoundLevelRow::valueText() {
    if (!audio_) return "";
    const SoundSettings& s = audio_->soundSettings();
    if (kind == BgmVolume) return std::to_string(s.BgmVolume) + "%";
    if (kind == AlarmVolume) return std::to_string(s.AlarmVolume) + "%";
    const double left = audio_->sleepSecondsLeft();
    // A negative time left means no countdown is running, and the row then shows the chosen
    // minutes or "off".
    if (left >= 0) {
        // Rounded up so that a running timer does not read 0:00 early: 89.2 seconds shows as 1:30,
        // and 0.4 as 0:01.
        const int whole = int(std::ceil(left));
        char buf[16];
        std::snprintf(buf, sizeof buf, "%d:%02d", whole / 60, whole % 60);
        return fillWord(word(WordLeft), buf);
    }
    if (s.BgmSleepMinutes == 0) return word(WordOff);
    return fillWord(word(WordMinutes), std::to_string(s.BgmSleepMinutes));
}

// Only a changed text is set again: the countdown changes once a second, the rest on a tap.
void SoundLevelRow::update() {
    // A level set elsewhere moves the knob; not while a hand holds it.
    if (slider && !slider->held()) slider->setValue(float(volume()) / 100);
    if (caption) {
        const std::string c = word(kind == BgmSleep ? WordSleep : WordVolume);
        if (c != shownCaption_) caption->setText(shownCaption_ = c);
    }
    if (value) {
        const std::string v = valueText();
        if (v != shownValue_) value->setText(shownValue_ = v);
    }
}

void SoundLevelRow::step(int direction) {
    if (!audio_) return;
    const SoundSettings& s = audio_->soundSettings();
    if (kind == BgmVolume) audio_->SetBgmVolume(std::clamp(s.BgmVolume + 10 * direction, 0, 100));
    else if (kind == AlarmVolume) audio_->SetAlarmVolume(std::clamp(s.AlarmVolume + 10 * direction, 0, 100));
    else {
        // Steps by position in the list, not by minutes: 30 is at index 2, so one step up gives
        // index 3, 45 minutes. The clamp holds the ends, and a value not in the list counts as one
        // past the last, so a step either way lands on 90.
        const auto& c = SoundSettings::SleepChoices;
        const int at = int(std::find(c.begin(), c.end(), s.BgmSleepMinutes) - c.begin());
        audio_->SetBgmSleepMinutes(c[size_t(std::clamp(at + direction, 0, int(c.size()) - 1))]);
    }
    update();
}

void SoundLevelRow::Up() { step(1); }
void SoundLevelRow::Down() { step(-1); }

}  // namespace grove
