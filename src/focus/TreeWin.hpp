#pragma once
// The tree window's component: shows the chosen kind of tree, one object per tree id.
#include <vector>

#include "engine/Component.hpp"

namespace grove {

class ModelManager;
class Node;

class TreeWin : public Component {
public:
    ModelManager* modelManager = nullptr;
    std::vector<Node*> Tree;

    void start() override { ShowTree(); }
    void ShowTree();
};

// Hides every object of `trees`, then shows the one at `id`; an error when there is none.
void showOnly(const std::vector<Node*>& trees, int id, const char* what);

}  // namespace grove
