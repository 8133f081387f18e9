#pragma once
// The font window: one row per digit font, each name written in its own font.
#include <vector>

#include "appearance/OptionWindow.hpp"

namespace grove {

class FontManager;
class Label;
class LanguageManager;
class ModelManager;
class Node;

class FontSetting : public OptionWindow {
public:
    ModelManager* modelManager = nullptr;
    FontManager* fontManager = nullptr;
    LanguageManager* languageManager = nullptr;
    std::vector<Node*> font;  // the option objects in display order; each carries a FontSettingSwitch
    Label* title = nullptr;
    std::vector<Label*> fontName;  // the seven font names, by font index

    void start() override;
    void intUI() override;
    // The title and the seven names, then SetMenuTextFont.
    void IntLanguage();
    // Draws name i in font i of the font list.
    void SetMenuTextFont();
};

}  // namespace grove
