#pragma once
// The tree choice window: one option per tree kind. It re-marks its options every time it opens.
#include <vector>

#include "engine/Component.hpp"

namespace grove {

class Label;
class LanguageManager;
class ModelManager;
class Node;

class TreeSetting : public Component {
public:
    ModelManager* modelManager = nullptr;
    std::vector<Node*> TreeImage;  // the option objects; each carries a TreeSettingSwitch
    LanguageManager* languageManager = nullptr;
    Label* title = nullptr;

    void start() override;
    void intUI();
    // The title, then every tree's caption, in array order.
    void IntLanguage();
};

}  // namespace grove
