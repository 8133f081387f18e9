/*
 * Fills the end-of-period window: one call picks the tree to show from the stored tree id, the
 * others write the texts in the current language. The written-or-waiting flag stays in the object,
 * so a later language refresh chooses the same result text again.
 */
#include "focus/AlarmResult.hpp"

#include <stdexcept>

#include "engine/Label.hpp"
#include "engine/Scene.hpp"
#include "focus/TreeWin.hpp"
#include "language/LanguageManager.hpp"
#include "settings/ModelManager.hpp"

namespace grove {

void AlarmResult::ShowTree() {
    // Hidden before the settings lookup, so no earlier tree stays visible if that lookup throws.
    for (Node* t : Tree)
        if (t) t->setActive(false);
    if (!modelManager) modelManager = scene()->findComponent<ModelManager>("ModelManager");
    if (!modelManager) throw std::runtime_error("AlarmResult: no settings record (object \"ModelManager\")");
    showOnly(Tree, modelManager->TreeId, "AlarmResult");
}

void AlarmResult::IntLanguage() {
    if (!languageManager) languageManager = scene()->findComponent<LanguageManager>("LanguageManager");
    if (!languageManager) throw std::runtime_error("AlarmResult: no word lookup (object \"LanguageManager\")");
    if (title) title->setText(languageManager->ShowWord(150000));
    if (PlantBtnText) PlantBtnText->setText(languageManager->ShowWord(150001));
    if (ResultText) ResultText->setText(languageManager->ShowWord(recordWritten_ ? 150002 : 150003));
}

void AlarmResult::showRecordWritten(bool written) {
    recordWritten_ = written;
    IntLanguage();
}

}  // namespace grove
