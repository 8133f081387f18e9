/*
 * Redraws the growth display from the settings record and the clock on each update. The remaining
 * whole seconds set the ring's fill and choose one of five stages. It keeps no progress of its
 * own, so the picture follows the stored start and length even after a restart.
 */
#include "focus/AlarmTree.hpp"

#include <cmath>
#include <stdexcept>

#include "engine/Image.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "settings/ModelManager.hpp"
#include "ui/MainScreen.hpp"

namespace grove {

void AlarmTree::start() {
    if (!uiManager) uiManager = scene()->findComponent<MainScreen>("UIManager");
    if (!modelManager) modelManager = scene()->findComponent<ModelManager>("ModelManager");
}

void AlarmTree::setTreeDisplay() {
    if (!modelManager) throw std::runtime_error("AlarmTree: no settings record (object \"ModelManager\")");
    const ModelManager& m = *modelManager;
    // A length of -1 means no period is running; the ring keeps its last fill.
    if (m.TomatoClockAlamTime == -1) {
        showStage(0);
        return;
    }
    const DateTime end = m.TomatoClockAlamStartTime.addMinutes(m.TomatoClockAlamTime);
    const TimeSpan left = end - services().clock->now();
    // Whole seconds, fractions dropped (towards zero, so R is 0 for the last second).
    const int64_t R = left.ms / 1000;
    // Full length in seconds. For 25 minutes T is 1500; with 450 seconds left the ring is at 0.3,
    // and 450 lies between 300 and 600, so stage 2 shows.
    const double T = double(m.TomatoClockAlamTime) * 60.0;
    SetCircleDisplay(float(R) / float(m.TomatoClockAlamTime) / 60.0f);
    const double r = double(R);
    int stage;
    if (R <= 0)
        stage = 4;
    else if (r < 0.2 * T)
        stage = 3;
    else if (r < 0.4 * T)
        stage = 2;
    else if (r < 0.6 * T)
        stage = 1;
    else if (r < 0.8 * T)
        stage = 0;
    else
        return;  // the first fifth keeps what was shown
    showStage(stage);
}

void AlarmTree::SetCircleDisplay(float amount) {
    Image* ring = treeCircleBg ? treeCircleBg->get<Image>() : nullptr;
    if (!ring) throw std::runtime_error("AlarmTree: the ring (treeCircleBg) has no image");
    ring->setFillAmount(amount);
}

void AlarmTree::showStage(int stage) {
    if (TreeLevels.size() < 5) throw std::runtime_error("AlarmTree: fewer than five growth stages");
    for (int i = 0; i < 5; ++i)
        if (Node* n = TreeLevels[size_t(i)]) n->setActive(i == stage);
}

}  // namespace grove
