#pragma once
// The settings menu's "Night" section: the mode, the schedule's two times, the brightness and
// the three switches. Each change is stored and acted on at once through the night component.
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.hpp"
#include "night/NightSettings.hpp"

namespace grove {

class Label;
class LanguageManager;
class ModelManager;
class NightMode;
class NightTimePicker;

class NightMenu : public Component {
public:
    NightMode* nightMode = nullptr;            // found at start, object "NightMode"
    LanguageManager* languageManager = nullptr;  // found at start, object "LanguageManager"
    std::vector<std::pair<Label*, int>> words;   // fixed captions with their word ids
    Label* ModeValue = nullptr;
    Label* BrightnessValue = nullptr;
    struct Switch {
        Node* SwitchOnBtn = nullptr;
        Node* SwitchOffBtn = nullptr;
    };
    Switch HideExtras, Warm, BurnIn;
    std::vector<NightTimePicker*> pickers;

    void start() override;
    void update() override;

    void NightModeClick();  // off -> on -> on a schedule -> off
    void BrightnessDown();
    void BrightnessUp();
    void HideExtrasClick();
    void WarmClick();
    void BurnInClick();

    // Shows the settings and the captions as they are now.
    void intUI();
    // The settings to change, and the step after changing them: store, act, show.
    NightSettings& settings();
    void changed();

private:
    ModelManager* model_ = nullptr;
    NightSettings shown_;
    std::string language_ = "\x01";  // none yet
    std::string word(int id);
};

// A time of day for the schedule: "+" and "-" step it by a quarter of an hour, so does the wheel
// over it, and a tap on it takes the keys (Left and Right step, Return and Escape let go).
class NightTimePicker : public Component {
public:
    static constexpr int Step = 15;
    NightMenu* menu = nullptr;
    int NightSettings::*field = nullptr;
    Label* value = nullptr;

    void step(int minutes);
    void stepUp() { step(Step); }
    void stepDown() { step(-Step); }
    void refresh();

    bool takesPointer() const override { return true; }
    void onTap() override;
    bool onWheel(float notches) override;
    bool onFocusedKey(Key k) override;
    void loseFocus() override;

private:
    float wheel_ = 0;
    bool focused_ = false;
};

}  // namespace grove
