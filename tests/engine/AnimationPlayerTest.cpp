#include <gtest/gtest.h>

#include <set>

#include "TestServices.hpp"
#include "engine/AnimationPlayer.hpp"
#include "engine/Image.hpp"
#include "engine/Label.hpp"

namespace grove::test {
namespace {

// Card (player)
//   Face            OffsetX track
//     Back          ScaleY, Rotation and Alpha tracks; Image and Label
//     Badge         hidden; Active track shows it
// "Flip" is 0.5 s and does not loop; "Spin" loops.
class Animation : public ::testing::Test {
protected:
    void SetUp() override {
        e.load([this](Scene& s) {
            card = s.root()->createChild("Card");
            player = card->add<AnimationPlayer>();
            face = card->createChild("Face");
            face->setRect(10, 0, 100, 50);
            back = face->createChild("Back");
            back->add<Image>(Color{1, 0, 0, 1});
            back->add<Label>("12");
            badge = face->createChild("Badge");
            badge->setActive(false);

            AnimClip flip{"Flip", 0.5f, false, {}};
            flip.tracks.push_back({"Face/Back", AnimProperty::ScaleY,
                                   {{0, 1}, {0.2f, 0.3f}, {0.5f, 0.125f, Keyframe::Ease::Smooth}}});
            flip.tracks.push_back({"Face/Back", AnimProperty::Rotation, {{0, 0}, {0.5f, -37.5f, Keyframe::Ease::In}}});
            flip.tracks.push_back({"Face/Back", AnimProperty::Alpha, {{0, 0}, {0.5f, 0.8f, Keyframe::Ease::Out}}});
            flip.tracks.push_back({"Face", AnimProperty::OffsetX, {{0, 0}, {0.5f, 42.25f}}});
            flip.tracks.push_back({"Face/Badge", AnimProperty::Active, {{0, 0}, {0.5f, 1}}});
            player->addClip(flip);
            player->addClip({"Spin", 1.0f, true, {{"Face", AnimProperty::Rotation, {{0, 0}, {1, 360}}}}});
        });
        e.frame();
    }
    // Plays from inside a frame, as a tap or an update does: that frame shows the first pose.
    void playInFrame(const std::string& state) {
        auto* driver = e.root()->createChild("Driver")->add<Probe>(e.journal, "driver");
        e.frame();  // starts the driver
        driver->onUpdate = [this, state](Probe& p) {
            player->play(state);
            p.node()->destroy();
        };
        e.frame();
    }

    Engine e;
    Node *card = nullptr, *face = nullptr, *back = nullptr, *badge = nullptr;
    AnimationPlayer* player = nullptr;
};

TEST_F(Animation, IdleCountsAsEnded) {
    EXPECT_EQ(player->state(), AnimationPlayer::InitialState);
    EXPECT_GE(player->normalizedTime(), 1.0f);
    EXPECT_FALSE(player->playing());
    EXPECT_FALSE(e.rt.animating());
}

TEST_F(Animation, NormalizedTimeRunsFromZeroPastOne) {
    player->play("Flip");
    EXPECT_EQ(player->normalizedTime(), 0.0f);
    EXPECT_EQ(player->state(), "Flip");

    playInFrame("Flip");
    EXPECT_NEAR(player->normalizedTime(), 0.0f, 1e-6f);
    e.run(0.25);
    EXPECT_NEAR(player->normalizedTime(), 0.5f, 0.01f);
    EXPECT_TRUE(player->playing());

    e.run(0.3);
    const float ended = player->normalizedTime();
    EXPECT_GE(ended, 1.0f);
    e.run(0.5);
    EXPECT_GT(player->normalizedTime(), ended);
    EXPECT_GE(player->normalizedTime(), 2.0f);
    EXPECT_FALSE(player->playing());
}

TEST_F(Animation, PlayRestartsAClipAlreadyPlaying) {
    playInFrame("Flip");
    e.run(0.2);
    ASSERT_GT(player->normalizedTime(), 0.3f);
    ASSERT_LT(back->scale().y, 0.5f);
    playInFrame("Flip");
    EXPECT_NEAR(player->normalizedTime(), 0.0f, 1e-6f);
    EXPECT_NEAR(back->scale().y, 1.0f, 1e-6f);  // the first keys again
    EXPECT_NEAR(face->offsetMin().x, 0.0f, 1e-6f);
}

TEST_F(Animation, EndAppliesTheLastKeysExactlyAndThenLetsGo) {
    struct Case {
        const char* name;
        double dt;
    };
    const Case cases[] = {{"60 fps", Engine::Frame}, {"uneven 0.07 s frames", 0.07}, {"one long frame", 2.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        back->setScale(1, 1);
        badge->setActive(false);
        player->play("Flip");
        e.frame(c.dt);
        e.run(1.0, c.dt);
        EXPECT_EQ(back->scale().y, 0.125f);
        EXPECT_EQ(back->rotation(), -37.5f);
        EXPECT_EQ(back->get<Image>()->color().a, 0.8f);
        EXPECT_EQ(back->get<Label>()->color().a, 0.8f);
        EXPECT_EQ(face->offsetMin().x, 42.25f);
        EXPECT_EQ(face->offsetMax().x, 142.25f);  // the width is kept
        EXPECT_TRUE(badge->activeSelf());

        // Once ended, the clip no longer holds the properties.
        back->setScale(1, 3);
        e.frames(2, c.dt);
        EXPECT_EQ(back->scale().y, 3.0f);
    }
}

TEST_F(Animation, HiddenPlayerDoesNotAdvance) {
    card->setActive(false);
    player->play("Flip");
    e.run(1.0);
    EXPECT_EQ(player->normalizedTime(), 0.0f);
    EXPECT_EQ(back->scale().y, 1.0f);
    EXPECT_FALSE(e.rt.animating());

    card->setActive(true);
    e.run(0.25);
    EXPECT_GT(player->normalizedTime(), 0.3f);
}

TEST_F(Animation, RuntimeAnimatesWhileAClipPlays) {
    player->play("Flip");
    e.frame();
    EXPECT_TRUE(e.rt.animating());
    e.run(0.4);
    EXPECT_TRUE(e.rt.animating());
    e.run(0.2);
    EXPECT_FALSE(e.rt.animating());

    player->play("Spin");
    e.run(5.0);
    EXPECT_TRUE(e.rt.animating());  // a looping clip never ends
    EXPECT_GE(face->rotation(), 0.0f);  // the loop wraps round instead of running on to 1800
    EXPECT_LT(face->rotation(), 360.0f);
}

// The nodes a clip drives are found once, and again whenever the tree changes under the player:
// a node renamed away from a track's path or back to it, one added there, one removed.
TEST_F(Animation, TracksFollowRenamedAddedAndRemovedNodes) {
    playInFrame("Spin");  // turns "Face"
    const auto turns = [this](Node* n) {
        const float before = n->rotation();
        e.frames(2);
        return n->rotation() != before;
    };
    EXPECT_TRUE(turns(face));
    face->setName("OldFace");
    EXPECT_FALSE(turns(face));
    Node* fresh = card->createChild("Face");
    EXPECT_TRUE(turns(fresh));
    fresh->destroy();
    e.frames(2);  // nothing at the path: the destroyed node is not touched
    face->setName("Face");
    EXPECT_TRUE(turns(face));
}

// An alpha track tints the picture and the label of its node, also a label added while it plays.
TEST_F(Animation, AlphaReachesALabelAddedWhileTheClipPlays) {
    back->setName("OldBack");
    Node* plain = face->createChild("Back");
    Image* image = plain->add<Image>(Color{0, 0, 1, 1});
    playInFrame("Flip");
    e.run(0.1);
    const float early = image->color().a;
    EXPECT_GT(early, 0.0f);
    Label* label = plain->add<Label>("34");
    e.run(0.2);
    EXPECT_GT(image->color().a, early);
    EXPECT_EQ(label->color().a, image->color().a);
}

TEST_F(Animation, UnknownStateIsLoggedAndIgnored) {
    player->play("Flip");
    player->play("Nope");
    EXPECT_EQ(player->state(), "Flip");
    EXPECT_TRUE(e.logged("Nope"));
}

TEST_F(Animation, ALoopStillMovesEveryFrameAfterMonthsOfPlaying) {
    // Four months of a looping clip: its clock must still tell one frame from the next.
    playInFrame("Spin");
    player->advance(1e7);
    std::vector<float> angles;
    for (int i = 0; i < 30; ++i) {
        e.frame();
        angles.push_back(face->rotation());
    }
    for (size_t i = 1; i < angles.size(); ++i) {
        if (angles[i] > angles[i - 1]) {
            EXPECT_NEAR(angles[i] - angles[i - 1], 6.0f, 0.5f) << i;  // 360° a second
        }
    }
    EXPECT_GE(std::set<float>(angles.begin(), angles.end()).size(), 29u);
}

}  // namespace
}  // namespace grove::test
