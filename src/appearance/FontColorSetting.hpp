#pragma once
// The digit-colour window: one swatch per palette entry. A tap colours the digits; a tap
// on the chosen colour returns to palette entry 0.
#include <vector>

#include "appearance/OptionWindow.hpp"

namespace grove {

class Label;
class LanguageManager;
class ModelManager;
class Node;

class FontColorSetting : public OptionWindow {
public:
    ModelManager* modelManager = nullptr;
    std::vector<Node*> fontColor;  // the option objects in display order; each carries a FontColorSettingSwitch
    LanguageManager* languageManager = nullptr;
    Label* title = nullptr;

    void start() override;
    void intUI() override;
    // The title, then every option's swatch and caption, in array order.
    void IntLanguage();
};

}  // namespace grove
