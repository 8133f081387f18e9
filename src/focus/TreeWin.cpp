#include "focus/TreeWin.hpp"

#include <stdexcept>
#include <string>

#include "engine/Label.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "language/LanguageManager.hpp"
#include "settings/ModelManager.hpp"

namespace grove {

void showOnly(const std::vector<Node*>& trees, int id, const char* what) {
    for (Node* t : trees)
        if (t) t->setActive(false);
    if (id < 0 || id >= int(trees.size()) || !trees[size_t(id)])
        throw std::runtime_error(std::string(what) + ": no tree " + std::to_string(id));
    trees[size_t(id)]->setActive(true);
}

void TreeWin::ShowTree() {
    for (Node* t : Tree)
        if (t) t->setActive(false);
    modelManager = scene()->findComponent<ModelManager>("ModelManager");
    if (!modelManager) throw std::runtime_error("TreeWin: no settings record (object \"ModelManager\")");
    services().log->info("modelManager.TreeId:  " + std::to_string(modelManager->TreeId));
    showOnly(Tree, modelManager->TreeId, "TreeWin");
}

void TreeWin::IntLanguage() {
    auto* words = scene()->findComponent<LanguageManager>("LanguageManager");
    if (!words) throw std::runtime_error("TreeWin: no word lookup (object \"LanguageManager\")");
    // The same words as the settings entries that open these windows.
    if (AlarmTimeText) AlarmTimeText->setText(words->ShowWord(10014));
    if (TreeSettingText) TreeSettingText->setText(words->ShowWord(10020));
    if (RecordText) RecordText->setText(words->ShowWord(140006));
}

}  // namespace grove
