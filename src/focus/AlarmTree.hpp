#pragma once
// The growth display: while a focus period runs, the tree grows through five stages and the ring
// around it drains as the remaining time falls. Idle, the sprout (stage 0) shows.
#include <vector>

#include "engine/Component.hpp"

namespace grove {

class MainScreen;
class ModelManager;
class Node;

class AlarmTree : public Component {
public:
    ModelManager* modelManager = nullptr;
    MainScreen* uiManager = nullptr;
    std::vector<Node*> TreeLevels;  // stages 0 (sprout) to 4 (grown tree)
    Node* treeCircleBg = nullptr;   // its image is drawn partly filled: the ring

    void start() override;
    void update() override { setTreeDisplay(); }

    void setTreeDisplay();
    void SetCircleDisplay(float amount);

private:
    void showStage(int stage);
};

}  // namespace grove
