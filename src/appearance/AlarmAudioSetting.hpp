#pragma once
// The alarm-sound window: one option per alarm sound, each with a preview button.
#include <vector>

#include "appearance/OptionWindow.hpp"

namespace grove {

class Label;
class LanguageManager;
class ModelManager;
class Node;
class UIManager;

class AlarmAudioSetting : public OptionWindow {
public:
    std::vector<Node*> sound;  // the option objects, in id order; each carries an AlarmAudioSettingSwitch
    UIManager* uiManager = nullptr;
    ModelManager* modelManager = nullptr;
    LanguageManager* languageManager = nullptr;
    Label* title = nullptr;
    std::vector<Label*> soundName;  // the caption of each sound, Beep to WindUp

    void start() override;
    void intUI() override;
    void IntLanguage();
};

}  // namespace grove
