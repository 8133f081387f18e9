#pragma once
// The background-sound window: one option per background sound, each with a preview button.
#include <vector>

#include "appearance/OptionWindow.hpp"

namespace grove {

class Label;
class LanguageManager;
class ModelManager;
class Node;
class UIManager;

class BgmSetting : public OptionWindow {
public:
    std::vector<Node*> sound;  // the option objects, in id order; each carries a BgmSettingSwitch
    UIManager* uiManager = nullptr;
    ModelManager* modelManager = nullptr;
    LanguageManager* languageManager = nullptr;
    Label* title = nullptr;
    std::vector<Label*> soundName;  // the caption of each sound, Classroom to FastTicking

    void start() override;
    void intUI() override;
    void IntLanguage();
};

}  // namespace grove
