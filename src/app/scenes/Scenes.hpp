#pragma once
#include "engine/Scene.hpp"

namespace grove {

// Registers every scene the app can load, under its name.
void registerScenes(SceneRegistry& registry);

}  // namespace grove
