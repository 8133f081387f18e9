/*
 * Runs an option-list window from its row of data: start() binds the settings and marks the
 * options, and IntLanguage() writes the captions and redraws each option.
 */
#include "options/OptionList.hpp"

#include <string>

#include "options/OptionSwitch.hpp"
#include "engine/Label.hpp"
#include "language/LanguageManager.hpp"
#include "settings/ModelManager.hpp"

namespace grove {

void OptionList::awake() {
    if (row_.trace) services().log->info(std::string(row_.name) + " Awake");
}

void OptionList::start() {
    if (row_.trace) services().log->info(std::string(row_.name) + " Start");
    if (!modelManager) modelManager = bindTo<ModelManager>(*this, "ModelManager", row_.name);
    intUI();
}

void OptionList::intUI() { OptionSwitch::markAll(options); }

void OptionList::IntLanguage() {
    if (!languageManager) languageManager = bindTo<LanguageManager>(*this, "LanguageManager", row_.name);
    if (title) title->setText(languageManager->ShowWord(row_.titleWord));
    // Position decides the word: under title 50000 the first name takes 50001. A null label is
    // skipped but still uses up its id.
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i]) names[i]->setText(languageManager->ShowWord(row_.titleWord + 1 + int(i)));
    for (Node* n : options) OptionSwitch::on(n).DrowColor();
    captioned();
}

}  // namespace grove
