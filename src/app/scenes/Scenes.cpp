#include "app/scenes/Scenes.hpp"

namespace grove {

void buildMainScene(Scene& scene);

void registerScenes(SceneRegistry& registry) { registry.add("demoMainScenes", buildMainScene); }

}  // namespace grove
