// The scene "Example": the interstitial ad test bench with its four buttons, the JSON self-test
// and a chooser for the "BorvelHM" page.
#include "ads/AdManager.hpp"
#include "ads/ChoseScenesHM.hpp"
#include "ads/interstitialScenes.hpp"
#include "app/scenes/Look.hpp"
#include "app/scenes/SceneParts.hpp"
#include "engine/Image.hpp"
#include "engine/Label.hpp"
#include "engine/Scene.hpp"
#include "selftest/JsonSelfTest.hpp"

namespace grove {

void buildExampleScene(Scene& scene) {
    using namespace parts;
    Node* root = scene.root();
    root->add<Image>(look::Night);
    // Kept in a variable because the action buttons below are bound to the component on this node;
    // the AdManager node is not referred to again.
    Node* adNode = root->createChild("interstitialScenes");
    adNode->add<interstitialScenes>();
    root->createChild("AdManager")->add<AdManager>();
    Node* selfTest = root->createChild("JsonSelfTest");
    selfTest->add<JsonSelfTest>();

    constexpr float Width = 760, Height = 1000;
    Node* col = column(root, "Column", Width, Height);
    textRow(col, "title", "Advertising test bench", 0, 70, 52, look::Ink);
    textRow(col, "subtitle", "Interstitial ads from the local advertising layer. Every event goes to the developer log.",
            76, 84, 28, look::InkDim);

    // A running position down the column: each row is placed at y, which then moves on, so a row
    // inserted midway shifts all that follow. The first heading is at 200, its buttons start at
    // 264, and the next heading lands at 264 + 4 * ButtonStep + 32.
    float y = 200;
    textRow(col, "InterstitialHeading", "Interstitial", y, 48, 28, look::Amber)->get<Label>()->setAlign(HAlign::Left,
                                                                                                      VAlign::Bottom);
    y += 64;
    // One row per button: its node name, its caption and the method it calls. The pointer type
    // limits `op` to methods of interstitialScenes without arguments, which is what binding to
    // adNode needs.
    struct Action {
        const char* name;
        const char* text;
        void (interstitialScenes::*op)();
    };
    const Action actions[] = {
        {"loadInterstitialAd", "Load", &interstitialScenes::loadInterstitialAd},
        {"isReady", "Is it ready?", &interstitialScenes::isReady},
        {"showInterstitialAd", "Show", &interstitialScenes::showInterstitialAd},
        {"gotoMainScenes", "Go to the clock", &interstitialScenes::gotoMainScenes},
    };
    for (const Action& a : actions) {
        // The comparison is true for the "Go to the clock" row alone, so that button gets a
        // different last argument from the other three.
        buttonRow(col, a.name, a.text, y, a.op == &interstitialScenes::gotoMainScenes)->get<Button>()->bind(adNode, a.op);
        y += ButtonStep;
    }

    y += 32;
    textRow(col, "SelfTestHeading", "JSON self-test", y, 48, 28, look::Amber)->get<Label>()->setAlign(HAlign::Left,
                                                                                                      VAlign::Bottom);
    y += 64;
    buttonRow(col, "WriteSample", "Write 100 player records", y)->get<Button>()->bind(selfTest, &JsonSelfTest::WriteSample);
    y += ButtonStep;
    // Unlike the buttons above, this one is not bound to a method here; the component is added to
    // the button's own node instead.
    buttonRow(col, "ChoseScenesHM", "Open the BorvelHM page", y)->add<ChoseScenesHM>();
}

}  // namespace grove
