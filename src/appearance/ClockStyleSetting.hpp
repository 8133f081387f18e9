#pragma once
// The clock-face window: one picture of each of the seven faces.
#include <vector>

#include "appearance/OptionWindow.hpp"

namespace grove {

class Label;
class LanguageManager;
class ModelManager;
class Node;

class ClockStyleSetting : public OptionWindow {
public:
    ModelManager* modelManager = nullptr;
    std::vector<Node*> clockStyle;  // the option objects in display order; each carries a ClockStyleSettingSwitch
    LanguageManager* languageManager = nullptr;
    Label* title = nullptr;

    void start() override;
    void intUI() override;
    // The title, and the name under each face's picture (the cell's "Text").
    void IntLanguage();
};

}  // namespace grove
