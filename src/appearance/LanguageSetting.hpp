#pragma once
// The language window: one option per display language.
#include <vector>

#include "appearance/OptionWindow.hpp"

namespace grove {

class Label;
class LanguageManager;
class ModelManager;
class Node;

class LanguageSetting : public OptionWindow {
public:
    ModelManager* modelManager = nullptr;
    std::vector<Node*> langguageId;  // the option objects; each carries a LanguageSettingSwitch
    LanguageManager* languageManager = nullptr;
    Label* title = nullptr;

    void start() override;
    void intUI() override;
    // The title, then every option's caption, in array order.
    void IntLanguage();
};

}  // namespace grove
