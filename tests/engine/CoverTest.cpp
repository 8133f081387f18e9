// An opaque node over the whole screen: what lies under it rests and is not drawn, and what
// comes out from under it sees the present before its next update.
#include <gtest/gtest.h>

#include "TestServices.hpp"
#include "engine/AnimationPlayer.hpp"
#include "engine/Image.hpp"
#include "engine/Label.hpp"
#include "platform/headless/RecordingHost.hpp"

namespace grove::test {
namespace {

// A face: rests under a cover, and writes into the journal when it comes out.
class Face : public Probe {
public:
    using Probe::Probe;
    int uncovered = 0;
    bool restsUnderCover() const override { return true; }
    void onUncovered() override {
        ++uncovered;
        Probe::update();  // journal order: the hook, then the frame's update
        --updates;
    }
};

struct CoverScene {
    Engine e;
    Face* face = nullptr;
    Probe* timer = nullptr;      // logic under the window: keeps running
    Probe* inside = nullptr;     // on the window's own content
    AnimationPlayer* flip = nullptr;
    Label* digits = nullptr;
    Node* window = nullptr;
    Node* later = nullptr;       // drawn after the window, on top of it

    CoverScene() {
        e.load([this](Scene& s) {
            Node* f = s.root()->createChild("Face");
            f->setRect(100, 100, 300, 200);
            face = f->add<Face>(e.journal, "face");
            digits = f->add<Label>("12:00");
            flip = f->add<AnimationPlayer>();
            flip->addClip({"flip", 0.5f, false, {{"", AnimProperty::ScaleY, {{0, 1}, {0.5f, 0}}}}});
            timer = s.root()->createChild("Timer")->add<Probe>(e.journal, "timer");
            window = s.root()->createChild("Window");
            window->fill();
            window->add<Image>(Color{0.1f, 0.1f, 0.1f, 1});
            window->setOpaqueCover(true);
            inside = window->createChild("Content")->add<Probe>(e.journal, "inside");
            later = s.root()->createChild("Badge");
            later->setRect(10, 10, 50, 50);
            later->add<Image>(Color{1, 0, 0, 1});
        });
        e.frame();
    }
};

TEST(Cover, UnderAFullScreenWindowFacesRestAnimationsHoldAndNothingIsListed) {
    CoverScene c;
    RecordingHost screen(1000, 500);
    ASSERT_EQ(c.e.rt.cover(), c.window);
    c.flip->play("flip");
    const int faceUpdates = c.face->updates, timerUpdates = c.timer->updates, insideUpdates = c.inside->updates;
    const float held = c.flip->normalizedTime();
    c.e.run(2.0);
    EXPECT_EQ(c.face->updates, faceUpdates) << "a face under the window gets no update";
    EXPECT_EQ(c.timer->updates, timerUpdates + 120) << "logic under the window goes on";
    EXPECT_EQ(c.inside->updates, insideUpdates + 120);
    EXPECT_EQ(c.flip->normalizedTime(), held) << "an animation under the window holds";
    EXPECT_FALSE(c.e.rt.animating());

    // Nothing under the window reaches the list: its label changing damages nothing.
    c.e.rt.redraw(screen);
    EXPECT_EQ(screen.itemOf(*c.digits), nullptr);
    EXPECT_NE(screen.itemOf(*c.window->get<Image>()), nullptr);
    EXPECT_NE(screen.itemOf(*c.later->get<Image>()), nullptr) << "drawn after the window: seen";
    c.digits->setText("12:01");
    c.e.frame();
    ASSERT_TRUE(c.e.rt.render(screen));
    EXPECT_TRUE(screen.damage().empty());
}

TEST(Cover, AWindowThatLeavesAnyOfTheScreenShowsCoversNothing) {
    struct Case {
        const char* name;
        std::function<void(Node*)> place;
    };
    const Case cases[] = {
        {"sliding: a pixel off the left edge", [](Node* w) { w->setOffsets(1, 0, 1, 0); }},
        {"smaller than the screen", [](Node* w) { w->setOffsets(0, 0, 0, -20); }},
        {"turned", [](Node* w) { w->setRotation(1); }},
        {"not opaque", [](Node* w) { w->setOpaqueCover(false); }},
        {"hidden", [](Node* w) { w->setActive(false); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CoverScene c;
        k.place(c.window);
        c.e.frame();
        EXPECT_EQ(c.e.rt.cover(), nullptr);
        const int updates = c.face->updates;
        c.flip->play("flip");
        c.e.frames(3);
        EXPECT_EQ(c.face->updates, updates + 3);
        EXPECT_GT(c.flip->normalizedTime(), 0.0f);
        EXPECT_TRUE(c.e.rt.animating());
    }
}

TEST(Cover, WhatComesOutFromUnderTheWindowSeesThePresentOnceBeforeItsUpdate) {
    CoverScene c;
    c.e.run(1.0);
    c.e.journal.lines.clear();
    c.window->setOffsets(300, 0, 300, 0);  // the close slide has begun
    c.e.frame();
    EXPECT_EQ(c.face->uncovered, 1);
    EXPECT_EQ(c.e.journal.with("update face"), (std::vector<std::string>{"update face", "update face"}))
        << "the hook, then the frame's own update";
    c.e.frames(3);
    EXPECT_EQ(c.face->uncovered, 1) << "once per time out from under it";
    // Covered again and out again: the hook runs again.
    c.window->setOffsets(0, 0, 0, 0);
    c.e.frame();
    c.window->setActive(false);
    c.e.frame();
    EXPECT_EQ(c.face->uncovered, 2);
}

}  // namespace
}  // namespace grove::test
