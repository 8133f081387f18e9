#pragma once
// The card-colour window: one swatch per palette entry for the panels behind the flip
// digits. A tap on the chosen colour returns to entry 1 with flip digits on, else hides the panels (-1).
#include <vector>

#include "appearance/OptionWindow.hpp"

namespace grove {

class Label;
class LanguageManager;
class ModelManager;
class Node;

class TimeBgSetting : public OptionWindow {
public:
    ModelManager* modelManager = nullptr;
    std::vector<Node*> timeBgColor;  // the option objects in display order; each carries a TimeBgColorSettingSwitch
    LanguageManager* languageManager = nullptr;
    Label* title = nullptr;

    void start() override;
    void intUI() override;
    // The title, then every option's swatch and caption, in array order.
    void IntLanguage();
};

}  // namespace grove
