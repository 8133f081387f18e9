#pragma once
// The focus-time window: twelve duration buttons, 5 to 60 minutes.
#include <array>
#include <vector>

#include "engine/Component.hpp"

namespace grove {

class Label;
class LanguageManager;
class MainScreen;
class ModelManager;
class TomatoClockSwitch;

class AlarmTimeSetting : public Component {
public:
    TomatoClockSwitch* Min5 = nullptr;
    TomatoClockSwitch* Min10 = nullptr;
    TomatoClockSwitch* Min15 = nullptr;
    TomatoClockSwitch* Min20 = nullptr;
    TomatoClockSwitch* Min25 = nullptr;
    TomatoClockSwitch* Min30 = nullptr;
    TomatoClockSwitch* Min35 = nullptr;
    TomatoClockSwitch* Min40 = nullptr;
    TomatoClockSwitch* Min45 = nullptr;
    TomatoClockSwitch* Min50 = nullptr;
    TomatoClockSwitch* Min55 = nullptr;
    TomatoClockSwitch* Min60 = nullptr;
    MainScreen* uiManager = nullptr;
    ModelManager* modelManager = nullptr;
    LanguageManager* languageManager = nullptr;
    Label* title = nullptr;
    Label* tips = nullptr;            // how the buttons work
    std::vector<Label*> units;        // "min" under each button's number

    // The twelve fields in order, Min5 to Min60.
    static const std::array<TomatoClockSwitch* AlarmTimeSetting::*, 12>& buttons();

    void start() override;
    void intUI();
    void IntLanguage();
};

}  // namespace grove
