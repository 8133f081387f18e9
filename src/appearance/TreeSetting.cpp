/*
 * Keeps the tree window's marks and captions current by walking TreeImage. intUI can be called
 * repeatedly, as it only recomputes marks from the setting; captions change through IntLanguage.
 */
#include "appearance/TreeSetting.hpp"

#include <stdexcept>

#include "appearance/TreeSettingSwitch.hpp"
#include "engine/Node.hpp"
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
    // The tree names follow a language switch at once, like every other caption.
    for (Node* n : TreeImage) {
        TreeSettingSwitch* option = n ? n->get<TreeSettingSwitch>() : nullptr;
        // An entry that is null or lacks the component ends the pass, with the title and earlier
        // captions already changed.
        if (!option) throw std::runtime_error("the tree choice window holds an object without its option");
        option->DrowColor();
    }
}

}  // namespace grove
