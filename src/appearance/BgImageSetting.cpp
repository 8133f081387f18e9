/*
 * Marks the background-picture options and writes the window's words, leaving each caption to the
 * option itself.
 */
#include "appearance/BgImageSetting.hpp"

#include <stdexcept>

#include "appearance/BgImageSettingSwitch.hpp"
#include "engine/Label.hpp"
#include "engine/Node.hpp"
#include "language/LanguageManager.hpp"
#include "settings/ModelManager.hpp"

namespace grove {

void BgImageSetting::start() {
    modelManager = bindTo<ModelManager>(*this, "ModelManager", "BgImageSetting");
    intUI();
}

void BgImageSetting::intUI() { OptionSwitch::markAll(bgImage); }

void BgImageSetting::IntLanguage() {
    // Bound here and not in start(), so the words can be written whether or not start() has run.
    languageManager = bindTo<LanguageManager>(*this, "LanguageManager", "BgImageSetting");
    if (title) title->setText(languageManager->ShowWord(90000));
    for (Node* n : bgImage) {
        BgImageSettingSwitch* option = n ? n->get<BgImageSettingSwitch>() : nullptr;
        // A null entry stops the pass as well; the title and the options before it have their new
        // words by then.
        if (!option) throw std::runtime_error("the background-picture window holds an object without its option");
        option->DrowColor();
    }
}

}  // namespace grove
