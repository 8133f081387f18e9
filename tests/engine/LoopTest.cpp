/*
 * Checks how the runtime's loop spends its time: how long it may sleep, when a frame has to be
 * drawn again, and how often fixed updates run. The tests build a small scene in an Engine, step
 * it with frame() or run(), and then question the runtime. Since frame() also moves the manual
 * clock, a test that expects the time left to the next second sets the clock after its last frame.
 * In the drawing tests a change is followed by a frame before the runtime is asked whether there
 * is something to draw.
 */
#include <gtest/gtest.h>

#include "TestServices.hpp"
#include "engine/AnimationPlayer.hpp"
#include "engine/Image.hpp"
#include "engine/Label.hpp"
#include "engine/TextInput.hpp"
#include "platform/headless/RecordingHost.hpp"

namespace grove::test {
namespace {

// The same second the Engine's clock starts in, so cases differ only in how far into that second
// they are.
DateTime at(int millisecond) { return DateTime::fromParts(2026, 3, 14, 9, 26, 53, millisecond); }

TEST(Pacing, IdleSleepsUntilTheNextWallClockSecond) {
    Engine e;
    e.load([](Scene&) {});
    e.frame();
    struct Case {
        int millisecond;
        double delay;
    };
    // The delay is what is left of the current second: at 250 ms, 1 - 0.25 = 0.75. Exactly on a
    // second the answer is a full second, not zero.
    for (const Case& c : {Case{250, 0.75}, Case{0, 1.0}, Case{900, 0.1}, Case{999, 0.001}}) {
        SCOPED_TRACE(c.millisecond);
        e.clock.set(at(c.millisecond));
        EXPECT_NEAR(e.rt.idleDelay(), c.delay, 0.005);
        EXPECT_FALSE(e.rt.animating());
    }
    // No frame follows the press, so it is still waiting when the delay is read.
    e.rt.pointer({PointerEvent::Type::Press, {1, 1}});
    EXPECT_EQ(e.rt.idleDelay(), 0.0);  // queued input is handled at once
}

TEST(Pacing, APlayingClipRunsAtTheFrameRate) {
    Engine e;
    AnimationPlayer* player = nullptr;
    e.load([&](Scene& s) {
        player = s.root()->add<AnimationPlayer>();
        player->addClip({"Pop", 0.5f, false, {{"", AnimProperty::ScaleX, {{0, 0}, {0.5f, 1}}}}});
    });
    e.clock.set(at(250));
    player->play("Pop");
    e.frame();
    EXPECT_NEAR(e.rt.idleDelay(), Runtime::FrameStep, 1e-6);
    // One second is twice the clip's length. With the clip over, the delay is again the rest of
    // the wall-clock second.
    e.run(1.0);
    e.clock.set(at(250));
    EXPECT_NEAR(e.rt.idleDelay(), 0.75, 0.005);
}

TEST(Pacing, RequestFrameShortensTheSleep) {
    struct Case {
        double request, delay;
    };
    // The shorter of the request and the rest of the second wins: 0.2 beats 0.75, and 0.75 beats
    // 5. A request of 0 still waits one frame step.
    for (const Case& c : {Case{0.2, 0.2}, Case{0, Runtime::FrameStep}, Case{5, 0.75}}) {
        SCOPED_TRACE(c.request);
        Engine e;
        e.load([&](Scene& s) {
            s.root()->add<Probe>(e.journal, "hand")->onUpdate = [&](Probe& p) { p.scene()->requestFrame(c.request); };
        });
        e.frame();
        e.clock.set(at(250));
        EXPECT_NEAR(e.rt.idleDelay(), c.delay, 0.005);
    }
}

TEST(Dirty, OnlyRealChangesAskForARedraw) {
    struct Case {
        const char* name;
        std::function<void(Node*)> change;
        bool dirty;
    };
    // After the idle case, each setter is tried with the value the node already has and then with
    // a new one.
    const Case cases[] = {
        {"idle frame", [](Node*) {}, false},
        {"same label text", [](Node* n) { n->get<Label>()->setText("12:00"); }, false},
        {"new label text", [](Node* n) { n->get<Label>()->setText("12:01"); }, true},
        {"same image colour", [](Node* n) { n->get<Image>()->setColor({0, 0, 1, 1}); }, false},
        {"new image colour", [](Node* n) { n->get<Image>()->setColor({0, 1, 1, 1}); }, true},
        {"same scale", [](Node* n) { n->setScale(1, 1); }, false},
        {"new scale", [](Node* n) { n->setScale(1, 0.5f); }, true},
        {"already shown", [](Node* n) { n->setActive(true); }, false},
        {"hidden", [](Node* n) { n->setActive(false); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        Node* n = nullptr;
        e.load([&](Scene& s) {
            n = s.root()->createChild("Time");
            n->add<Label>("12:00");
            n->add<Image>(Color{0, 0, 1, 1});
        });
        e.frame();
        ASSERT_TRUE(e.rt.needsRender());
        // The freshly loaded scene asks to be drawn. Marking it drawn clears that, so the answer
        // after the next frame depends on the case's change alone.
        e.rt.rendered();
        c.change(n);
        e.frame();
        EXPECT_EQ(e.rt.needsRender(), c.dirty);
    }
}

// The loop's render: the host gets the frame's list only after a change, and its text input
// follows the focus on every call, drawn or not.
TEST(Dirty, TheHostGetsAFrameOnlyAfterAChangeAndTextInputFollowsTheFocus) {
    Engine e;
    Label* time = nullptr;
    TextInput* field = nullptr;
    e.load([&](Scene& s) {
        Node* t = s.root()->createChild("Time");
        t->setRect(100, 100, 200, 50);
        time = t->add<Label>("12:00");
        Node* f = s.root()->createChild("Field");
        f->setRect(100, 300, 200, 50);
        f->add<Label>();
        field = f->add<TextInput>();
    });
    RecordingHost screen(1000, 500);
    e.frame();
    ASSERT_TRUE(e.rt.render(screen));
    EXPECT_EQ(screen.framesPresented(), 1);
    EXPECT_EQ(screen.texts(), std::vector<std::string>{"12:00"});
    EXPECT_FALSE(e.rt.needsRender());

    e.frame();
    EXPECT_FALSE(e.rt.render(screen)) << "an idle frame draws nothing";
    EXPECT_EQ(screen.framesPresented(), 1);

    time->setText("12:01");
    e.frame();
    ASSERT_TRUE(e.rt.render(screen));
    EXPECT_EQ(screen.framesPresented(), 2);
    EXPECT_EQ(screen.texts(), std::vector<std::string>{"12:01"});
    ASSERT_FALSE(screen.damage().empty());
    // The field is at y 300..350 and the label at y 100..150, so a damaged rectangle that touches
    // only the field fails here.
    for (const IRect& r : screen.damage()) EXPECT_TRUE(overlaps(r, {100, 100, 200, 50})) << r.x << "," << r.y;

    // The focus moves while the frame is already drawn (its caret drawn elsewhere, say).
    field->focus();
    e.frame();
    // With the frame marked as drawn, render() has nothing to present and returns false, but that
    // same call must still switch the host's text input.
    e.rt.rendered();
    EXPECT_FALSE(e.rt.render(screen));
    EXPECT_TRUE(screen.textInput()) << "on while the field has the focus";
    field->blur();
    e.frame();
    e.rt.rendered();
    EXPECT_FALSE(e.rt.render(screen));
    EXPECT_FALSE(screen.textInput()) << "off again once the field lost the focus";

    // A redraw hands the list over whatever changed: nothing did, so nothing is damaged.
    const long frames = screen.framesPresented();
    e.rt.redraw(screen);
    EXPECT_EQ(screen.framesPresented(), frames + 1);
    EXPECT_TRUE(screen.damage().empty());
}

TEST(FixedTicks, FiftyPerSecondWhateverTheFrameRate) {
    for (double fps : {60.0, 30.0, 144.0, 50.0, 24.0}) {
        SCOPED_TRACE(fps);
        Engine e;
        Probe* p = nullptr;
        std::vector<float> times;
        e.load([&](Scene& s) {
            p = s.root()->add<Probe>(e.journal, "tick");
            // Inside a tick the scene's time is the tick's own, so two ticks within one frame
            // still read 0.02 apart.
            p->onFixedUpdate = [&](Probe& self) { times.push_back(self.scene()->time()); };
        });
        // At 24 fps a frame covers about 2.08 ticks, so some frames run more than one; at 144 fps
        // it covers about 0.35, so some run none. The count may be off by one, as the last tick
        // can fall on either side of the end.
        e.run(1.0, 1.0 / fps);
        EXPECT_NEAR(p->fixedUpdates, 50, 1);
        ASSERT_GE(times.size(), 2u);
        for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 0.02f, 1e-4f) << i;
        EXPECT_NEAR(e.scene().time(), 1.0f, 1e-3f);  // back on the frame's time after the ticks
    }
}

}  // namespace
}  // namespace grove::test
