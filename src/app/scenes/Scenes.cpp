#include "app/scenes/Scenes.hpp"

#include "ads/HouseAdHost.hpp"
#include "app/scenes/HouseAdLayout.hpp"

namespace grove {

void buildMainScene(Scene& scene);
void buildExampleScene(Scene& scene);
void buildBorvelHMScene(Scene& scene);

namespace {
// Every scene carries the stage of the local advertising layer, so its events and its house ad
// reach whichever scene is showing.
SceneRegistry::Builder withAdStage(void (*build)(Scene&)) {
    return [build](Scene& scene) {
        build(scene);
        scene.root()->createChild("HouseAdHost")->add<HouseAdHost>()->buildHouseAd = buildHouseAd;
    };
}
}  // namespace

void registerScenes(SceneRegistry& registry) {
    registry.add("demoMainScenes", withAdStage(buildMainScene));
    registry.add("Example", withAdStage(buildExampleScene));
    registry.add("BorvelHM", withAdStage(buildBorvelHMScene));
}

}  // namespace grove
