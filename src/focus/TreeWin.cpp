#include "focus/TreeWin.hpp"

#include <stdexcept>
#include <string>

#include "engine/Node.hpp"
#include "engine/Scene.hpp"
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

}  // namespace grove
