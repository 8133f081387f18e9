#include "appearance/TreeSetting.hpp"

#include "appearance/OptionSwitch.hpp"
#include "engine/Label.hpp"
#include "language/LanguageManager.hpp"
#include "settings/ModelManager.hpp"

namespace grove {

void TreeSetting::start() {
    modelManager = bindTo<ModelManager>(*this, "ModelManager", "TreeSetting");
    intUI();
}

void TreeSetting::intUI() { OptionSwitch::markAll(TreeImage); }

void TreeSetting::IntLanguage() {
    languageManager = bindTo<LanguageManager>(*this, "LanguageManager", "TreeSetting");
    if (title) title->setText(languageManager->ShowWord(130000));
}

}  // namespace grove
