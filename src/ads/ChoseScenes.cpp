/*
 * Binds the button on the component's own node to loading "Example"; without a button nothing is
 * bound.
 */
#include "ads/ChoseScenes.hpp"

#include "engine/Button.hpp"
#include "engine/Scene.hpp"

namespace grove {

void ChoseScenes::start() {
    if (auto* b = node()->get<Button>()) b->bind(node(), &ChoseScenes::OnClick);
}

void ChoseScenes::OnClick() {
    services().log->info("OnClick");
    scene()->load("Example");
}

}  // namespace grove
