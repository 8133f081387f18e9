/*
 * Follows components from waking to destruction by having probes write each step to a journal,
 * whose entries and their order the tests then compare. Loading a scene builds the tree, wakes the
 * shown components and starts them; updates come only with the frames run afterwards. A component
 * shown later wakes at once but starts in the next frame's start pass, and gets its first update
 * in that same frame. Hooks on the probes let a test act from inside a step, for example to hide a
 * node, ask for another scene or throw.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "TestServices.hpp"

namespace grove::test {
namespace {

TEST(Lifecycle, EveryShownComponentWakesBeforeAnyStartsAndSeesTheWholeTree) {
    Engine e;
    Node* seenFromAwake = nullptr;
    e.load([&](Scene& s) {
        Node* a = s.root()->createChild("A");
        // The hook looks for a node that the builder creates two statements later, so it finds it
        // only if waking waits for the finished tree. This is also why a hook may be set after
        // add() has returned.
        a->add<Probe>(e.journal, "a")->onAwake = [&](Probe& p) { seenFromAwake = p.scene()->find("C"); };
        a->createChild("B")->add<Probe>(e.journal, "b");
        s.root()->createChild("C")->add<Probe>(e.journal, "c");
        Node* hidden = s.root()->createChild("Hidden");
        hidden->setActive(false);
        // D's own node is left shown; its hidden parent alone must keep the probe from waking.
        hidden->createChild("D")->add<Probe>(e.journal, "d");
    });

    EXPECT_EQ(e.journal.with("awake ").size(), 3u);
    EXPECT_EQ(e.journal.with("start ").size(), 3u);
    // The last waking is compared with the first start, which rules out any interleaving of the
    // two passes.
    EXPECT_LT(e.journal.lastWith("awake "), e.journal.firstWith("start "));
    EXPECT_NE(seenFromAwake, nullptr);  // built after A, yet there when A wakes
    EXPECT_EQ(e.journal.count("awake d"), 0);
    EXPECT_EQ(e.journal.count("start d"), 0);
    EXPECT_TRUE(e.journal.with("update ").empty());
}

TEST(Lifecycle, StartsOnceWhenFirstActiveInHierarchy) {
    Engine e;
    Node* parent = nullptr;
    Probe* q = nullptr;
    e.load([&](Scene& s) {
        parent = s.root()->createChild("P");
        parent->setActive(false);
        q = parent->createChild("Q")->add<Probe>(e.journal, "q");  // shown itself, hidden by its parent
    });
    // Frames alone must not wake or start anything under a hidden parent.
    e.frames(3);
    EXPECT_FALSE(q->hasWoken());
    EXPECT_FALSE(q->hasStarted());
    EXPECT_EQ(q->updates, 0);

    // Waking happens inside setActive(), while the start is left to the next frame. That frame
    // starts the probe and then updates it, hence one update and not zero.
    parent->setActive(true);
    EXPECT_TRUE(q->hasWoken());
    EXPECT_FALSE(q->hasStarted());
    e.frame();
    EXPECT_TRUE(q->hasStarted());
    EXPECT_EQ(q->updates, 1);

    // Hiding and showing again goes through the same calls as the first time, yet must repeat
    // neither the waking nor the start.
    parent->setActive(false);
    e.frame();
    parent->setActive(true);
    e.frame();
    EXPECT_EQ(e.journal.count("awake q"), 1);
    EXPECT_EQ(e.journal.count("start q"), 1);
}

// Starts wait for a reason to look (a node shown, a component added or enabled); each of these
// brings a waiting component to start in the next frame, however long the scene has idled.
TEST(Lifecycle, WhatBecomesReadyLateStartsInTheNextFrame) {
    struct Case {
        const char* name;
        // Brings a component to the point of being ready and returns it, still unstarted; the loop
        // below then runs the one frame that has to start it.
        std::function<Probe*(Engine&, Node* spare)> ready;
    };
    const Case cases[] = {
        {"enabled", [](Engine& e, Node* spare) {
             auto* p = spare->add<Probe>(e.journal, "late");
             // Disabled before any frame has run, so the component has had no chance to start; the
             // idle frames then pass with it waiting.
             p->setEnabled(false);
             e.frames(3);
             p->setEnabled(true);
             return p;
         }},
        {"added", [](Engine& e, Node* spare) { return spare->add<Probe>(e.journal, "late"); }},
        {"shown", [](Engine& e, Node* spare) {
             Node* n = spare->createChild("Hidden");
             n->setActive(false);
             auto* p = n->add<Probe>(e.journal, "late");
             e.frames(3);
             n->setActive(true);
             return p;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        Node* spare = nullptr;
        e.load([&](Scene& s) { spare = s.root()->createChild("Spare"); });
        // Lets the starts that belong to the load run out, so that only the change made by the
        // case can cause a new look.
        e.frames(3);
        Probe* p = c.ready(e, spare);
        EXPECT_FALSE(p->hasStarted());
        e.frame();
        EXPECT_TRUE(p->hasStarted());
        EXPECT_EQ(p->updates, 1);
    }
}

TEST(Lifecycle, NoUpdatesWhileHiddenOrDisabled) {
    struct Case {
        const char* name;
        // Turns one of the three switches off or on. Each case uses just the argument it needs,
        // which lets one loop check them all.
        std::function<void(Node* parent, Node* self, Probe* p, bool on)> set;
    };
    const Case cases[] = {
        {"own node hidden", [](Node*, Node* self, Probe*, bool on) { self->setActive(on); }},
        {"parent hidden", [](Node* parent, Node*, Probe*, bool on) { parent->setActive(on); }},
        {"component disabled", [](Node*, Node*, Probe* p, bool on) { p->setEnabled(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        Node *parent = nullptr, *self = nullptr;
        Probe* p = nullptr;
        e.load([&](Scene& s) {
            parent = s.root()->createChild("Parent");
            self = parent->createChild("Self");
            p = self->add<Probe>(e.journal, "p");
        });
        e.frames(2);
        ASSERT_EQ(p->updates, 2);
        // The number of fixed steps per frame is not assumed: this count must stay the same while
        // switched off and grow once switched on again.
        const int fixedBefore = p->fixedUpdates;
        c.set(parent, self, p, false);
        e.run(0.5);
        EXPECT_EQ(p->updates, 2);
        EXPECT_EQ(p->fixedUpdates, fixedBefore);
        c.set(parent, self, p, true);
        e.frames(2);
        // Two updates before and two after make 4: the time spent switched off is not caught up
        // on.
        EXPECT_EQ(p->updates, 4);
        EXPECT_GT(p->fixedUpdates, fixedBefore);
    }
}

// The components a frame visits are kept from frame to frame: each change of the tree between
// two frames shows in the next one's updates, in tree order.
TEST(Lifecycle, UpdatesFollowEveryChangeOfTheTreeBetweenFrames) {
    Engine e;
    Node *a = nullptr, *b = nullptr;
    e.load([&](Scene& s) {
        a = s.root()->createChild("A");
        a->add<Probe>(e.journal, "a");
        b = s.root()->createChild("B");
        b->add<Probe>(e.journal, "b");
    });
    e.frames(2);
    // Clears the journal, runs exactly one frame and returns its updates alone, so each comparison
    // below sees a single pass in order.
    auto updates = [&] {
        e.journal.lines.clear();
        e.frame();
        return e.journal.with("update ");
    };
    using L = std::vector<std::string>;
    EXPECT_EQ(updates(), (L{"update a", "update b"}));
    a->setAsLastSibling();
    EXPECT_EQ(updates(), (L{"update b", "update a"}));
    Node* c = b->createChild("C");
    c->add<Probe>(e.journal, "c");
    e.frame();  // c starts
    // C sits under B, so it comes right after B's own component and before the next sibling A:
    // parents go before children, depth first.
    EXPECT_EQ(updates(), (L{"update b", "update c", "update a"}));
    b->add<Probe>(e.journal, "b2");
    e.frame();
    // Components on one node run in the order they were added, and all of them before those of
    // child nodes.
    EXPECT_EQ(updates(), (L{"update b", "update b2", "update c", "update a"}));
    c->destroy();
    // The destroyed node's probe must already be missing from the very next pass.
    EXPECT_EQ(updates(), (L{"update b", "update b2", "update a"}));
}

// Within one frame's pass: an update that hides a node further on, or its parent, keeps that
// node's components from their update in the same frame.
TEST(Lifecycle, AnUpdateThatHidesALaterNodeStopsItsUpdateInTheSameFrame) {
    struct Case {
        const char* name;
        std::function<void(Node* parent, Node* self)> change;
    };
    const Case cases[] = {
        {"its node hidden", [](Node*, Node* self) { self->setActive(false); }},
        {"its parent hidden", [](Node* parent, Node*) { parent->setActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        Node *parent = nullptr, *self = nullptr;
        Probe *first = nullptr, *later = nullptr;
        e.load([&](Scene& s) {
            first = s.root()->createChild("First")->add<Probe>(e.journal, "first");
            parent = s.root()->createChild("Parent");
            self = parent->createChild("Self");
            later = self->add<Probe>(e.journal, "later");
        });
        e.frames(2);
        // Shows that the later probe takes part in the pass before the change, so its missing
        // update afterwards can only come from being hidden.
        ASSERT_EQ(later->updates, 2);
        // First stands before Parent in the tree, so this runs while the later probe's turn in the
        // same pass is still to come.
        first->onUpdate = [&](Probe& p) {
            c.change(parent, self);
            p.onUpdate = nullptr;
        };
        e.journal.lines.clear();
        e.frame();
        EXPECT_EQ(e.journal.count("update first"), 1);
        EXPECT_EQ(e.journal.count("update later"), 0);
    }
}

TEST(Lifecycle, StartOrderFollowsPriorityThenTreeOrder) {
    Engine e;
    Node* later = nullptr;
    // The last argument is the priority, and lower values start first. Probes added without one
    // fall between -10 and 5, and equal priorities keep tree order, as with second1 and second2.
    e.load([&](Scene& s) {
        Node* r = s.root();
        r->createChild("D1")->add<Probe>(e.journal, "default1");
        r->createChild("Last")->add<Probe>(e.journal, "last", 5);
        r->createChild("Third")->add<Probe>(e.journal, "third", -10);
        r->createChild("S1")->add<Probe>(e.journal, "second1", -20);
        // Two levels down and added after several others, yet first to start: priority outranks
        // both depth and position.
        r->createChild("Deep")->createChild("Deeper")->add<Probe>(e.journal, "first", -30);
        r->createChild("S2")->add<Probe>(e.journal, "second2", -20);
        r->createChild("D2")->add<Probe>(e.journal, "default2");
        later = r->createChild("Later");
        // Keeps both probes out of the load's start pass. The full comparison below would fail if
        // either started early.
        later->setActive(false);
        later->createChild("X")->add<Probe>(e.journal, "later-default");
        later->createChild("Y")->add<Probe>(e.journal, "later-first", -30);
    });
    EXPECT_EQ(e.journal.with("start "),
              (std::vector<std::string>{"start first", "start second1", "start second2", "start third",
                                        "start default1", "start default2", "start last"}));

    // Shown together later: the same order holds within that start pass.
    later->setActive(true);
    e.frame();
    // Both names begin with "later", so this picks out just the pair from the second pass. In tree
    // order X would go first; its default priority puts it behind Y.
    const auto starts = e.journal.with("start later");
    EXPECT_EQ(starts, (std::vector<std::string>{"start later-first", "start later-default"}));
}

TEST(Lifecycle, StartOrderIsStableInALargeTree) {
    // Enough components that an unstable sort would reorder equal priorities.
    const int priorities[] = {0, -10, -20, -30};
    Engine e;
    std::vector<std::string> expected;
    e.load([&](Scene& s) {
        for (int i = 0; i < 40; ++i)
            s.root()->createChild("N")->add<Probe>(e.journal, std::to_string(i), priorities[i % 4]);
    });
    // The expected order goes from the lowest priority, at index 3, to the highest, at index 0.
    // Within each group i rises by 4, so the list begins 3, 7, 11 and so on to 39, followed by 2,
    // 6, 10.
    for (int first : {3, 2, 1, 0})
        for (int i = first; i < 40; i += 4) expected.push_back("start " + std::to_string(i));
    EXPECT_EQ(e.journal.with("start "), expected);
}

TEST(Lifecycle, StartsFollowWhatEarlierStartsShowAndHide) {
    Engine e;
    Probe *shown = nullptr, *hidden = nullptr;
    e.load([&](Scene& s) {
        // A has the lowest priority and comes first in the tree, so it starts before Window, whose
        // turn is still ahead when this hook hides it. Panel is not even awake at this point.
        s.root()->createChild("A")->add<Probe>(e.journal, "a", -30)->onStart = [](Probe& p) {
            p.scene()->find("Panel")->setActive(true);
            p.scene()->find("Window")->setActive(false);
        };
        Node* panel = s.root()->createChild("Panel");
        panel->setActive(false);
        shown = panel->add<Probe>(e.journal, "panel", -30);
        hidden = s.root()->createChild("Window")->add<Probe>(e.journal, "window");
    });
    // Shown during the pass: it starts in that same pass.
    EXPECT_TRUE(shown->hasStarted());
    // Showing Panel inside A's start wakes it there and then; its start follows later in the pass.
    EXPECT_LT(e.journal.indexOf("start a"), e.journal.indexOf("awake panel"));
    EXPECT_LT(e.journal.indexOf("awake panel"), e.journal.indexOf("start panel"));
    // Hidden before its turn: it woke with the scene but waits to be shown before it starts.
    EXPECT_TRUE(hidden->hasWoken());
    EXPECT_FALSE(hidden->hasStarted());
    // A further frame changes nothing, since being hidden and not the passing of time holds the
    // start back.
    e.frame();
    EXPECT_FALSE(hidden->hasStarted());
    hidden->node()->setActive(true);
    e.frame();
    EXPECT_TRUE(hidden->hasStarted());
}

// Scene "one": O and P shown, H hidden (never woken). Scene "two": T.
class SceneChange : public ::testing::Test {
protected:
    void SetUp() override {
        // The builder runs when the scene is loaded, not here, so o is null until the load below.
        e.registry.add("one", [this](Scene& s) {
            o = s.root()->createChild("O")->add<Probe>(e.journal, "o");
            s.root()->createChild("P")->add<Probe>(e.journal, "p");
            Node* h = s.root()->createChild("H");
            h->setActive(false);
            h->add<Probe>(e.journal, "h");
        });
        e.registry.add("two", [this](Scene& s) { s.root()->createChild("T")->add<Probe>(e.journal, "t"); });
        ASSERT_TRUE(e.rt.loadScene("one"));
        // One frame gives O and P their first update, the baseline for the counts in the tests.
        e.frame();
    }
    // Expects both woken probes of the old scene to be destroyed once, before the new one wakes,
    // and the new one to have started already. The journal belongs to the engine, so it can still
    // be read after the old scene's components are gone.
    void expectEndedOneForTwo() {
        EXPECT_EQ(e.scene().name(), "two");
        EXPECT_EQ(e.find("O"), nullptr);
        EXPECT_EQ(e.journal.count("destroy o"), 1);
        EXPECT_EQ(e.journal.count("destroy p"), 1);
        EXPECT_EQ(e.journal.count("destroy h"), 0);  // never woke
        EXPECT_LT(e.journal.indexOf("destroy o"), e.journal.indexOf("awake t"));
        EXPECT_LT(e.journal.indexOf("destroy p"), e.journal.indexOf("awake t"));
        EXPECT_EQ(e.journal.count("start t"), 1);
    }

    Engine e;
    // Belongs to scene "one", so tests set its hooks beforehand and read it only while that scene
    // is still current.
    Probe* o = nullptr;
};

TEST_F(SceneChange, RuntimeLoadEndsTheOldSceneBeforeTheNewOneWakes) {
    ASSERT_TRUE(e.rt.loadScene("two"));
    // Checked without running a frame: a load through the runtime has swapped the scenes and
    // started the new one by the time it returns.
    expectEndedOneForTwo();
}

TEST_F(SceneChange, SceneLoadWaitsForTheEndOfTheFrame) {
    // Asks for the change from inside an update, when the pass still has P to visit. Swapping at
    // once would destroy nodes in the middle of that pass.
    o->onUpdate = [](Probe& p) { p.scene()->load("two"); };
    const int updatesOfP = e.journal.count("update p");
    e.frame();
    // P comes after O in tree order: it still updated in the frame that asked for the load.
    EXPECT_EQ(e.journal.count("update p"), updatesOfP + 1);
    EXPECT_LT(e.journal.lastWith("update p"), e.journal.indexOf("destroy o"));
    // The same single frame must also finish the change, including the start of the new scene's
    // probe.
    expectEndedOneForTwo();
}

TEST_F(SceneChange, OnDestroyAtTheSceneEndStillFindsOtherObjects) {
    Node* seen = nullptr;
    // Tells a hook that never ran apart from one that ran but found nothing; both would leave the
    // pointer null.
    bool looked = false;
    o->onDestroyed = [&](Probe& p) {
        looked = true;
        seen = p.scene()->find("P");
    };
    ASSERT_TRUE(e.rt.loadScene("two"));
    EXPECT_TRUE(looked);
    // Only compared with null, never followed, because the scene that P belonged to has ended by
    // now.
    EXPECT_NE(seen, nullptr);
    expectEndedOneForTwo();
}

TEST_F(SceneChange, UnknownSceneIsLoggedAndTheCurrentOneStays) {
    // The runtime reports the failure straight away through its result. The request made through
    // the scene is handled later, so it needs the frame below before its effect can be judged.
    EXPECT_FALSE(e.rt.loadScene("nowhere"));
    e.scene().load("nowhere");
    e.frame();
    EXPECT_TRUE(e.logged("nowhere"));
    EXPECT_EQ(e.scene().name(), "one");
    EXPECT_EQ(e.journal.with("destroy ").size(), 0u);
    // One update from the setup and one from the frame here: the same component carried on, and
    // the scene was not built again.
    EXPECT_EQ(o->updates, 2);
}

TEST(Lifecycle, AThrowingStepIsLoggedAndEverythingElseGoesOn) {
    struct Case {
        const char* step;
        // A pointer to one of the probe's hook members, so that each case can plant the same
        // throwing function in a different step.
        std::function<void(Probe&)> Probe::*hook;
    };
    const Case cases[] = {
        {"start", &Probe::onStart},
        {"update", &Probe::onUpdate},
        {"fixedUpdate", &Probe::onFixedUpdate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        Engine e;
        Probe *bad = nullptr, *good = nullptr;
        e.load([&](Scene& s) {
            bad = s.root()->createChild("Bad")->add<Probe>(e.journal, "bad");
            // Stays in place for the whole case, so a throwing update fails in each of the three
            // frames and not just once.
            bad->*c.hook = [](Probe&) { throw std::runtime_error("boom"); };
            good = s.root()->createChild("Good")->add<Probe>(e.journal, "good");
        });
        e.frames(3);
        // Holds for a throwing start too: the component counts as started and goes on to get its
        // updates.
        EXPECT_TRUE(bad->hasStarted());
        EXPECT_EQ(bad->updates, 3);  // the failure ended one call, not the component
        // The healthy probe comes after the bad one in the tree, so it would lose updates if an
        // exception cut the pass short.
        EXPECT_EQ(good->updates, 3);
        // The log has to give the node's name, the exception's text and the step that failed,
        // enough to trace the error to its source.
        EXPECT_TRUE(e.logged("Bad"));
        EXPECT_TRUE(e.logged("boom"));
        EXPECT_TRUE(e.logged(c.step));
    }
}

}  // namespace
}  // namespace grove::test
