/*
 * Marks the digit-colour options and has each one redraw its swatch and caption when the window's
 * words are written.
 */
#include "appearance/FontColorSetting.hpp"

#include <stdexcept>

#include "appearance/FontColorSettingSwitch.hpp"
#include "engine/Label.hpp"
#include "engine/Node.hpp"
#include "language/LanguageManager.hpp"
#include "settings/ModelManager.hpp"

namespace grove {

void FontColorSetting::start() {
    modelManager = bindTo<ModelManager>(*this, "ModelManager", "FontColorSetting");
    intUI();
}

// Marks are refreshed apart from the drawing, so a tap does not repaint swatches or rewrite
// captions.
void FontColorSetting::intUI() { OptionSwitch::markAll(fontColor); }

void FontColorSetting::IntLanguage() {
    languageManager = bindTo<LanguageManager>(*this, "LanguageManager", "FontColorSetting");
    if (title) title->setText(languageManager->ShowWord(60000));
    for (Node* n : fontColor) {
        FontColorSettingSwitch* option = n ? n->get<FontColorSettingSwitch>() : nullptr;
        // Throws on a null entry too, which leaves the later options with their former captions.
        if (!option) throw std::runtime_error("the digit-colour window holds an object without its option");
        option->DrowColor();
    }
}

}  // namespace grove
