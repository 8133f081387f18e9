#pragma once
// The forest entry's component: references only; nothing sets its title.
#include "engine/Component.hpp"

namespace grove {

class Label;
class LanguageManager;
class MainScreen;
class ModelManager;

class Forest : public Component {
public:
    MainScreen* uIManager = nullptr;
    ModelManager* modelManager = nullptr;
    LanguageManager* languageManager = nullptr;
    Label* title = nullptr;
};

}  // namespace grove
