/*
 * Marks the font options, then writes each font's name and draws it in that font.
 */
#include "appearance/FontSetting.hpp"

#include "appearance/FontManager.hpp"
#include "appearance/OptionSwitch.hpp"
#include "engine/Label.hpp"
#include "language/LanguageManager.hpp"
#include "settings/ModelManager.hpp"

namespace grove {

void FontSetting::start() {
    modelManager = bindTo<ModelManager>(*this, "ModelManager", "FontSetting");
    intUI();
}

void FontSetting::intUI() { OptionSwitch::markAll(font); }

void FontSetting::IntLanguage() {
    languageManager = bindTo<LanguageManager>(*this, "LanguageManager", "FontSetting");
    if (title) title->setText(languageManager->ShowWord(50000));
    // Stops at seven, so the words used are 50001 to 50007 even if more labels are attached.
    for (size_t i = 0; i < fontName.size() && i < 7; ++i)
        if (fontName[i]) fontName[i]->setText(languageManager->ShowWord(50001 + int(i)));
    SetMenuTextFont();
}

void FontSetting::SetMenuTextFont() {
    fontManager = bindTo<FontManager>(*this, "FontManager", "FontSetting");
    // Label and font share the index i; if the font list is shorter, the remaining names are drawn
    // in font 0.
    for (size_t i = 0; i < fontName.size() && i < 7; ++i)
        if (fontName[i]) fontName[i]->setFont(fontManager->fontAt(int(i), 0));
}

}  // namespace grove
