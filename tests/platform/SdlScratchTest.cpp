/*
 * Draws a clock dial with three hands in an offscreen stage, then turns the second and minute
 * hands through 120 small steps. Each step renders only what changed. On every twentieth step that
 * accumulated picture must equal the same scene drawn whole in a fresh window, so leftovers of
 * earlier hand positions show up as a mismatch.
 */
#include "SdlTestStage.hpp"
#include "engine/Image.hpp"
namespace grove {
TEST(SdlScratch, Hand) {
    testing::Stage stage;
    std::filesystem::create_directories(stage.dir / "pictures");
    for (auto n : {"dial1", "hour1", "minute1", "second1"})
        std::filesystem::copy_file(std::string("/work/main/resources/pictures/") + n + ".svg", stage.dir / (std::string("pictures/") + n + ".svg"));
    stage.show(900, 900, [&](Node* s) {
        Node* dial = s->createChild("dial");
        dial->setRect(115, 115, 670, 670);
        dial->setScale(1.215f, 1.215f);
        Node* plate = dial->createChild("Plate");
        plate->add<Image>(std::string("pictures/dial1.svg"));
        int i = 0;
        const float ang[3] = {-296, -312, -130};
        for (auto n : {"hour1", "minute1", "second1"}) {
            Node* h = dial->createChild(n);
            h->setAnchors(0.44f, 0, 0.56f, 1);
            h->add<Image>(std::string("pictures/") + n + ".svg");
            h->setRotation(ang[i++]);
        }
    });
    stage.shoot();
    Node* sec = stage.scene().root()->find("second1");
    Node* mn = stage.scene().root()->find("minute1");
    for (int i = 0; i < 120; ++i) {
        // Step 0 repeats the angles the scene was built with; by step 100 the second hand stands
        // at -200 and the minute hand at -313.
        sec->setRotation(-130 - i * 0.7f);
        mn->setRotation(-312 - i * 0.01f);
        stage.shoot();
        if (i % 20 == 0) EXPECT_TRUE(stage.shoot() == stage.shootFresh()) << i;
    }
    stage.host->screenshot("/tmp/exp/scratch.png");
}
}
