/*
 * Looks for the button once, at start, and ties it to a logged scene change.
 */
#include "ads/ChoseScenesHM.hpp"

#include "engine/Button.hpp"
#include "engine/Scene.hpp"

namespace grove {

void ChoseScenesHM::start() {
    if (auto* b = node()->get<Button>()) b->bind(node(), &ChoseScenesHM::OnClick);
}

void ChoseScenesHM::OnClick() {
    services().log->info("OnClick");
    scene()->load("BorvelHM");
}

}  // namespace grove
