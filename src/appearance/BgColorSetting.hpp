#pragma once
// The background-colour window: one swatch per palette entry. A tap colours the whole
// background; a tap on the chosen colour returns to palette entry 1.
#include <vector>

#include "appearance/OptionWindow.hpp"

namespace grove {

class Label;
class LanguageManager;
class ModelManager;
class Node;

class BgColorSetting : public OptionWindow {
public:
    ModelManager* modelManager = nullptr;
    std::vector<Node*> bgColor;  // the option objects in display order; each carries a BgColorSettingSwitch
    LanguageManager* languageManager = nullptr;
    Label* title = nullptr;

    void awake() override;
    void start() override;
    void intUI() override;
    // The title, then every option's swatch and caption, in array order.
    void IntLanguage();
};

}  // namespace grove
