/*
 * Marks the panel colour options and, on a separate call, redraws their swatches and captions
 * after the title. Both passes walk timeBgColor, and start performs only the marking.
 */
#include "appearance/TimeBgSetting.hpp"

#include <stdexcept>

#include "appearance/TimeBgColorSettingSwitch.hpp"
#include "engine/Label.hpp"
#include "engine/Node.hpp"
#include "language/LanguageManager.hpp"
#include "settings/ModelManager.hpp"

namespace grove {

void TimeBgSetting::start() {
    modelManager = bindTo<ModelManager>(*this, "ModelManager", "TimeBgSetting");
    intUI();
}

void TimeBgSetting::intUI() { OptionSwitch::markAll(timeBgColor); }

void TimeBgSetting::IntLanguage() {
    languageManager = bindTo<LanguageManager>(*this, "LanguageManager", "TimeBgSetting");
    if (title) title->setText(languageManager->ShowWord(70000));
    for (Node* n : timeBgColor) {
        // The lookup asks for the concrete option type because DrowColor is not part of
        // OptionSwitch; a null or unsuitable entry stops the pass.
        TimeBgColorSettingSwitch* option = n ? n->get<TimeBgColorSettingSwitch>() : nullptr;
        if (!option) throw std::runtime_error("the card-colour window holds an object without its option");
        option->DrowColor();
    }
}

}  // namespace grove
