#include "focus/AlarmResult.hpp"

#include <stdexcept>

#include "engine/Scene.hpp"
#include "focus/TreeWin.hpp"
#include "settings/ModelManager.hpp"

namespace grove {

void AlarmResult::ShowTree() {
    for (Node* t : Tree)
        if (t) t->setActive(false);
    modelManager = scene()->findComponent<ModelManager>("ModelManager");
    if (!modelManager) throw std::runtime_error("AlarmResult: no settings record (object \"ModelManager\")");
    showOnly(Tree, modelManager->TreeId, "AlarmResult");
}

}  // namespace grove
