#pragma once
// The background-picture window: one thumbnail per picture. A tap shows that picture behind the
// faces; a tap on the chosen one shows none (-1).
#include <vector>

#include "appearance/OptionWindow.hpp"

namespace grove {

class Label;
class LanguageManager;
class ModelManager;
class Node;

class BgImageSetting : public OptionWindow {
public:
    ModelManager* modelManager = nullptr;
    std::vector<Node*> bgImage;  // the option objects in display order; each carries a BgImageSettingSwitch
    LanguageManager* languageManager = nullptr;
    Label* title = nullptr;

    void start() override;
    void intUI() override;
    // The title, then every option's caption, in array order.
    void IntLanguage();
};

}  // namespace grove
