#pragma once
// The forest entry's component: references only; nothing sets its title.
#include "engine/Component.hpp"

namespace grove {

class Label;
class LanguageManager;
class ModelManager;
class UIManager;

class Forest : public Component {
public:
    UIManager* uIManager = nullptr;
    ModelManager* modelManager = nullptr;
    LanguageManager* languageManager = nullptr;
    Label* title = nullptr;
};

}  // namespace grove
