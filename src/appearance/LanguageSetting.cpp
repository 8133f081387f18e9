/*
 * Marks and captions the options of a window by walking one list of option objects. Marking
 * compares each option with the setting, while captioning looks up words and needs a call of its
 * own, since start only marks.
 */
#include "appearance/LanguageSetting.hpp"

#include <stdexcept>

#include "appearance/LanguageSettingSwitch.hpp"
#include "engine/Label.hpp"
#include "language/LanguageManager.hpp"
#include "settings/ModelManager.hpp"

namespace grove {

void LanguageSetting::start() {
    modelManager = bindTo<ModelManager>(*this, "ModelManager", "LanguageSetting");
    intUI();
}

void LanguageSetting::intUI() { OptionSwitch::markAll(langguageId); }

void LanguageSetting::IntLanguage() {
    languageManager = bindTo<LanguageManager>(*this, "LanguageManager", "LanguageSetting");
    if (title) title->setText(languageManager->ShowWord(100000));
    for (Node* n : langguageId) {
        LanguageSettingSwitch* option = n ? n->get<LanguageSettingSwitch>() : nullptr;
        // Throwing here leaves the options earlier in the list already re-captioned.
        if (!option) throw std::runtime_error("the language window holds an object without a language option");
        option->DrowColor();
    }
}

}  // namespace grove
