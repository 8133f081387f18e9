#pragma once
// The settings menu: its entries are buttons that open the other windows; this component only
// captions them.
#include "engine/Component.hpp"

namespace grove {

class Label;
class LanguageManager;
class MainScreen;
class ModelManager;

class Setting : public Component {
public:
    MainScreen* uIManager = nullptr;
    ModelManager* modelManager = nullptr;
    LanguageManager* languageManager = nullptr;
    Label* title = nullptr;
    Label* HourTime = nullptr;
    Label* FlipClock = nullptr;
    Label* DisplaySecond = nullptr;
    Label* DisplayDay = nullptr;
    Label* DisplayWeek = nullptr;
    Label* DisplayAlarm = nullptr;
    Label* DisplayAphorism = nullptr;
    Label* DisplayLine = nullptr;
    Label* _Font = nullptr;
    Label* _FontColor = nullptr;
    Label* TimeBackgroundColor = nullptr;
    Label* BackgroundColor = nullptr;
    Label* BackgroundImage = nullptr;
    Label* AlarmTime = nullptr;
    Label* AlarmSound = nullptr;
    Label* WhiteNoise = nullptr;
    Label* Language = nullptr;
    Label* ClockStyle = nullptr;
    Label* StyleID = nullptr;
    Label* Forest = nullptr;
    // The menu's section headings and the entries beyond the twenty.
    Label* DisplayHeading = nullptr;
    Label* LookHeading = nullptr;
    Label* FocusHeading = nullptr;
    Label* GeneralHeading = nullptr;
    Label* AlarmRecord = nullptr;
    Label* Privacy = nullptr;
    Label* DisplayEntry = nullptr;
    Label* Milestones = nullptr;

    void IntLanguage();
};

}  // namespace grove
