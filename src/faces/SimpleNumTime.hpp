#pragma once
// The simple digital face: hours and minutes as plain text, always in the 24-hour display.
#include "engine/Component.hpp"

namespace grove {

class ColorManager;
class FontManager;
class Label;
class ModelManager;

class SimpleNumTime : public Component {
public:
    Label* Hour = nullptr;
    Label* Min = nullptr;
    Label* Point = nullptr;
    ColorManager* colorManager = nullptr;
    ModelManager* modelManager = nullptr;
    FontManager* fontManager = nullptr;

    void start() override;
    void update() override { IntTime(); }
    // Unseen under a window; its next update shows the present.
    bool restsUnderCover() const override { return true; }
    void IntTime();
    void SetFonts();
    void SetFontsColor();
};

}  // namespace grove
