/*
 * Marks the options of the background-colour window and, when the language is set, renews its
 * title and has each option redraw its colour.
 */
#include "appearance/BgColorSetting.hpp"

#include <stdexcept>

#include "appearance/BgColorSettingSwitch.hpp"
#include "engine/Label.hpp"
#include "engine/Node.hpp"
#include "language/LanguageManager.hpp"
#include "settings/ModelManager.hpp"

namespace grove {

void BgColorSetting::awake() { services().log->info("BgColorSetting Awake"); }

void BgColorSetting::start() {
    services().log->info("BgColorSetting Start");
    modelManager = bindTo<ModelManager>(*this, "ModelManager", "BgColorSetting");
    intUI();
}

void BgColorSetting::intUI() { OptionSwitch::markAll(bgColor); }

void BgColorSetting::IntLanguage() {
    languageManager = bindTo<LanguageManager>(*this, "LanguageManager", "BgColorSetting");
    if (title) title->setText(languageManager->ShowWord(80000));
    for (Node* n : bgColor) {
        BgColorSettingSwitch* option = n ? n->get<BgColorSettingSwitch>() : nullptr;
        // A null entry and an object lacking the component both end here. The throw stops the
        // loop, so options earlier in the list have been redrawn and later ones have not.
        if (!option) throw std::runtime_error("the background-colour window holds an object without its option");
        option->DrowColor();
    }
}

}  // namespace grove
