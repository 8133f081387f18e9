/*
 * Checks edits to the node tree while the engine runs: copying a subtree with Node::instantiate,
 * and removing children with detachChildren. A copy has to be independent of its template, with
 * button bindings inside the subtree moved over to the copy, and its components go through their
 * own awake, start and update. Removal has two stages: the children leave the tree at once, but
 * their components are destroyed only in the next frame, so a handler running on a removed node
 * can finish. The probes' shared journal shows the order of these calls.
 */
#include <gtest/gtest.h>

#include "TestServices.hpp"
#include "engine/Button.hpp"
#include "engine/Image.hpp"
#include "engine/Label.hpp"

namespace grove::test {
namespace {

TEST(Instantiate, CopiesTheSubtreeAsLastChildWithBindingsOnTheCopy) {
    Engine e;
    Node *list = nullptr, *row = nullptr, *counter = nullptr;
    std::vector<Node*> outsideTargets;
    e.load([&](Scene& s) {
        list = s.root()->createChild("List");
        list->setRect(0, 0, 300, 400);
        // With a child already in the list, the test can tell a copy added last from one added
        // first.
        list->createChild("Header");
        counter = s.root()->createChild("Counter");

        Node* templates = s.root()->createChild("Templates");
        // The template is at x 500 and beyond, so the tap at x 10 further down can only reach the
        // copy.
        templates->setRect(500, 0, 300, 400);
        row = templates->createChild("Row");
        row->setRect(0, 100, 300, 40);
        row->setPivot(0, 0.5f);
        row->setScale(1, 0.9f);
        row->setRotation(5);
        row->setClipChildren(true);
        Node* caption = row->createChild("Caption");
        caption->add<Label>("caption")->setFontSize(20);
        caption->setOffsets(8, 0, -8, 0);
        row->createChild("Icon")->add<Image>(Color{1, 0, 0, 1});

        auto* b = row->add<Button>();
        b->setArgument(4);
        // The handler works on the node it is passed and captures none. That lets the copied
        // button run the same function on the copy's own caption.
        b->bind(caption, [](Node& n, int arg) { n.get<Label>()->setText("tapped " + std::to_string(arg)); });
        // The counter is outside the copied subtree, so there is no counterpart to switch to and
        // the copy's button must keep this target.
        b->bind(counter, [&](Node& n, int) { outsideTargets.push_back(&n); });
    });

    Node* copy = Node::instantiate(*row, list);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, row);
    EXPECT_EQ(copy->parent(), list);
    EXPECT_EQ(list->child(list->childCount() - 1), copy);
    EXPECT_EQ(list->childCount(), 2u);

    EXPECT_EQ(copy->name(), "Row");
    EXPECT_EQ(copy->anchorMin(), row->anchorMin());
    EXPECT_EQ(copy->anchorMax(), row->anchorMax());
    EXPECT_EQ(copy->offsetMin(), row->offsetMin());
    EXPECT_EQ(copy->offsetMax(), row->offsetMax());
    EXPECT_EQ(copy->pivot(), row->pivot());
    EXPECT_EQ(copy->scale(), row->scale());
    EXPECT_EQ(copy->rotation(), row->rotation());
    EXPECT_TRUE(copy->clipChildren());

    Node* caption = copy->childByPath("Caption");
    ASSERT_NE(caption, nullptr);
    EXPECT_NE(caption, row->childByPath("Caption"));
    EXPECT_EQ(caption->offsetMin(), (Vec2{8, 0}));
    ASSERT_NE(caption->get<Label>(), nullptr);
    EXPECT_EQ(caption->get<Label>()->text(), "caption");
    EXPECT_EQ(caption->get<Label>()->fontSize(), 20);
    ASSERT_NE(copy->childByPath("Icon"), nullptr);
    ASSERT_NE(copy->childByPath("Icon")->get<Image>(), nullptr);
    EXPECT_EQ(copy->childByPath("Icon")->get<Image>()->color(), (Color{1, 0, 0, 1}));
    ASSERT_NE(copy->get<Button>(), nullptr);
    EXPECT_EQ(copy->get<Button>()->argument(), 4);

    // Deep: changing the copy leaves the template alone.
    caption->get<Label>()->setText("changed");
    EXPECT_EQ(row->childByPath("Caption")->get<Label>()->text(), "caption");

    // Tapping the copy (in the list, at y 100..140) changes the copy's caption only; the
    // binding to a node outside the copy still names that node.
    e.tap({10, 120});
    // The tap is 10 units from the row's pivot at (0, 120), so the row's rotation and its 0.9
    // height scale still leave it inside. The 4 is the argument copied with the button.
    EXPECT_EQ(caption->get<Label>()->text(), "tapped 4");
    EXPECT_EQ(row->childByPath("Caption")->get<Label>()->text(), "caption");
    EXPECT_EQ(outsideTargets, std::vector<Node*>{counter});
}

TEST(Instantiate, CopyWakesWhenShownAndStartsInTheNextFrame) {
    for (bool templateShown : {false, true}) {
        SCOPED_TRACE(templateShown ? "shown template" : "hidden template");
        Engine e;
        Node* tpl = nullptr;
        Probe* original = nullptr;
        e.load([&](Scene& s) {
            tpl = s.root()->createChild("Template");
            tpl->setActive(templateShown);
            original = tpl->createChild("Body")->add<Probe>(e.journal, "row");
        });
        e.frame();
        // Original and copy write the same tag to the journal, so the copy's waking shows only as
        // a rise over this count.
        const int wokenBefore = e.journal.count("awake row");

        Node* copy = Node::instantiate(*tpl, e.root());
        Probe* p = copy->childByPath("Body")->get<Probe>();
        ASSERT_NE(p, nullptr);
        ASSERT_NE(p, original);
        EXPECT_EQ(copy->activeSelf(), templateShown);
        EXPECT_EQ(p->hasWoken(), templateShown);
        // A copy of a hidden template wakes inside this call. A copy of a shown one woke during
        // instantiate, and this call must not wake it again, so the count rises by one either way.
        copy->setActive(true);
        EXPECT_TRUE(p->hasWoken());
        EXPECT_FALSE(p->hasStarted());
        EXPECT_EQ(e.journal.count("awake row"), wokenBefore + 1);
        e.frame();
        EXPECT_TRUE(p->hasStarted());
        // Start and the first update come in the same frame. Probe's clone() does not carry the
        // update count over, so this 1 is the copy's own.
        EXPECT_EQ(p->updates, 1);
        EXPECT_EQ(original->hasWoken(), templateShown);
    }
}

// A list of three items, each with a probe; Item1 also holds a button that clears the list.
class Detach : public ::testing::Test {
protected:
    void SetUp() override {
        e.load([this](Scene& s) {
            list = s.root()->createChild("List");
            for (int i = 0; i < 3; ++i) {
                Node* item = list->createChild("Item" + std::to_string(i));
                // Items are stacked 50 high, which puts Item1 at y 50..100, where the tap at y 75
                // lands.
                item->setRect(0, 50.0f * i, 200, 50);
                item->add<Probe>(e.journal, "item" + std::to_string(i));
            }
            // The button is bound to its own item, so the handler removes the very node it is
            // running on.
            list->child(1)->add<Button>()->bind(list->child(1), [this](Node& self, int) {
                list->detachChildren();
                // Still here: the handler may go on using its node.
                self.setName("Cleared");
                // The count is 2 while the item still holds its probe and its button.
                e.journal.add("handler done " + self.name() + " " + std::to_string(self.components().size()));
            });
        });
        // Lets the probes start and update once before a test begins.
        e.frame();
    }
    Engine e;
    Node* list = nullptr;
};

TEST_F(Detach, ChildrenGoAtOnceAndAreDestroyedAfterTheFrame) {
    list->detachChildren();
    EXPECT_EQ(list->childCount(), 0u);
    EXPECT_EQ(e.find("Item0"), nullptr);
    EXPECT_TRUE(e.journal.with("destroy ").empty());
    // Read after the detach, so any later rise would mean that a removed item was still updated.
    const int updates = e.journal.count("update item0");
    e.frame();
    EXPECT_EQ(e.journal.count("update item0"), updates);
    EXPECT_EQ(e.journal.with("destroy ").size(), 3u);
    // Further frames must not destroy the same items a second time.
    e.frames(2);
    EXPECT_EQ(e.journal.with("destroy ").size(), 3u);
}

TEST_F(Detach, OnDestroyMayRemoveFurtherNodes) {
    // A popup that takes its dimmers with it when it goes.
    for (int i = 0; i < 4; ++i) e.root()->createChild("Dim" + std::to_string(i))->add<Probe>(e.journal, "dim" + std::to_string(i));
    // Runs while the detached items are being destroyed, so further nodes are removed in the
    // middle of that work. The probe must still reach its scene here, and all of it has to be done
    // within the one frame below.
    list->child(0)->get<Probe>()->onDestroyed = [](Probe& p) {
        for (int i = 0; i < 4; ++i) p.scene()->find("Dim" + std::to_string(i))->destroy();
    };
    list->detachChildren();
    e.frame();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(e.find("Dim" + std::to_string(i)), nullptr);
        EXPECT_EQ(e.journal.count("destroy dim" + std::to_string(i)), 1) << i;
    }
    // The extra removals must not make the pass skip or repeat one of the list's own items.
    EXPECT_EQ(e.journal.with("destroy item").size(), 3u);
}

TEST_F(Detach, AHandlerOnADetachedNodeMayFinish) {
    e.tap({100, 75});
    EXPECT_EQ(list->childCount(), 0u);
    const int done = e.journal.indexOf("handler done Cleared 2");
    // indexOf gives -1 for a missing line, which would pass the order check below, so the
    // handler's line has to be found first. A missing destroy line fails that check by itself.
    ASSERT_GE(done, 0);
    EXPECT_LT(done, e.journal.indexOf("destroy item1"));
}

}  // namespace
}  // namespace grove::test
