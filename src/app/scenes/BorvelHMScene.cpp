// The scene "BorvelHM": a small page about the app, with a way back to the clock and a chooser
// for the "Example" scene.
#include "ads/ChoseScenes.hpp"
#include "app/scenes/Look.hpp"
#include "app/scenes/SceneParts.hpp"
#include "engine/Image.hpp"
#include "engine/Scene.hpp"

namespace grove {

void buildBorvelHMScene(Scene& scene) {
    using namespace parts;
    Node* root = scene.root();
    root->add<Image>(look::Night);

    constexpr float Width = 720, Height = 720;
    Node* col = column(root, "Column", Width, Height);
    Node* tree = col->createChild("Tree");
    tree->setAnchors(0.5f, 0, 0.5f, 0);
    tree->setOffsets(-90, 0, 90, 180);
    tree->add<Image>(std::string("icons/tree.svg"), Color::rgb(126, 196, 142))->setPreserveAspect(true);
    textRow(col, "title", "Grove Clock", 210, 72, 56, look::Ink);
    textRow(col, "text",
            "A calm desk clock. Choose a face and a look, start a focus period and a tree grows while you work.",
            300, 130, 30, look::InkDim);
    buttonRow(col, "BackToClock", "Back to the clock", 480, true)->get<Button>()->bind(root, [](Node& n, int) {
        n.scene()->load("demoMainScenes");
    });
    buttonRow(col, "ChoseScenes", "Advertising test bench", 480 + ButtonStep)->add<ChoseScenes>();
}

}  // namespace grove
