/*
 * Captions each assigned label in the current display language; a null label is skipped and the
 * rest still get theirs.
 */
#include "language/WindowWords.hpp"

#include "engine/BindTo.hpp"
#include "engine/Label.hpp"
#include "language/LanguageManager.hpp"

namespace grove {

void WindowWords::IntLanguage() {
    if (!languageManager) languageManager = bindTo<LanguageManager>(*this, "LanguageManager", "WindowWords");
    for (auto& [label, id] : words)
        if (label) label->setText(languageManager->ShowWord(id));
}

}  // namespace grove
