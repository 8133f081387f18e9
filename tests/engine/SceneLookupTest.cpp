#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "TestServices.hpp"

namespace grove::test {
namespace {

// Screen
//   Panel (hidden)
//     Item
//   Menu
//     Row
//       Item
//         Label
//     Footer
//       Label
class SceneLookup : public ::testing::Test {
protected:
    void SetUp() override {
        e.load([this](Scene& s) {
            Node* panel = s.root()->createChild("Panel");
            panelItem = panel->createChild("Item");
            panel->setActive(false);
            menu = s.root()->createChild("Menu");
            row = menu->createChild("Row");
            rowItem = row->createChild("Item");
            rowLabel = rowItem->createChild("Label");
            footer = menu->createChild("Footer");
            footerLabel = footer->createChild("Label");
            footerLabel->add<Probe>(e.journal, "footer");
        });
    }

    Engine e;
    Node *panelItem = nullptr, *menu = nullptr, *row = nullptr, *rowItem = nullptr, *rowLabel = nullptr,
         *footer = nullptr, *footerLabel = nullptr;
};

// The counter that keeps look-ups out of frames: one a search, whether it finds or not, and
// one for each segment of a path.
TEST_F(SceneLookup, EverySearchByNameIsCountedOnce) {
    struct Case {
        const char* what;
        std::function<void()> search;
        unsigned long long searches;
    };
    Scene& s = e.scene();
    const Case cases[] = {
        {"find deep", [&] { s.find("Label"); }, 1},
        {"find missing", [&] { s.find("Nope"); }, 1},
        {"find the root", [&] { s.find(s.root()->name()); }, 1},
        {"findPath", [&] { s.findPath("Menu/Footer/Label"); }, 3},
        {"findComponent", [&] { s.findComponent<Probe>("Label"); }, 1},
        {"a node's own find", [&] { menu->find("Label"); }, 1},
        {"childByPath is no search", [&] { menu->childByPath("Row/Item"); }, 0},
    };
    for (const Case& c : cases) {
        const unsigned long long before = Node::nameLookups();
        c.search();
        EXPECT_EQ(Node::nameLookups() - before, c.searches) << c.what;
    }
}

TEST_F(SceneLookup, FindIsDepthFirstFirstMatchIncludingHiddenNodes) {
    EXPECT_EQ(e.scene().find("Item"), panelItem);
    EXPECT_FALSE(panelItem->activeInHierarchy());
    EXPECT_EQ(e.scene().find("Label"), rowLabel);  // Row's subtree comes before Footer
    EXPECT_EQ(e.scene().find("Screen"), e.root());
    EXPECT_EQ(e.scene().find("Nope"), nullptr);
    EXPECT_EQ(menu->find("Item"), rowItem);
    EXPECT_EQ(menu->find("Menu"), nullptr);  // a node does not find itself
}

TEST_F(SceneLookup, FindPathStartsAnywhereThenSearchesDescendants) {
    struct Case {
        const char* path;
        Node* expected;
    };
    const Case cases[] = {
        {"Label", rowLabel},
        {"Menu/Label", rowLabel},  // a descendant, not only a direct child
        {"Row/Item/Label", rowLabel},
        {"Footer/Label", footerLabel},
        {"Menu/Footer/Label", footerLabel},
        {"Panel/Item", panelItem},
        // The first segment is the first match anywhere (Panel's Item), which has no Label.
        {"Item/Label", nullptr},
        {"Footer/Row", nullptr},
        {"Menu/Nope", nullptr},
        {"Nope/Label", nullptr},
        {"Row/Nope/Label", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(e.scene().findPath(c.path), c.expected);
    }
}

TEST_F(SceneLookup, ChildByPathFollowsDirectChildrenOnly) {
    struct Case {
        const char* path;
        Node* expected;
    };
    const Case cases[] = {
        {"Row", row},
        {"Row/Item/Label", rowLabel},
        {"Footer/Label", footerLabel},
        {"Item", nullptr},       // a grandchild
        {"Row/Label", nullptr},  // Label is below Row/Item
        {"Nope/Item", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(menu->childByPath(c.path), c.expected);
    }
}

TEST_F(SceneLookup, SendMessageReachesTheNamedObjectOnly) {
    EXPECT_FALSE(e.scene().sendMessage("Footer", "x"));  // no component on Footer
    EXPECT_FALSE(e.scene().sendMessage("Nope", "showVideo"));
    // "Label" names Row's label first, which has no component: the footer's probe is not reached.
    EXPECT_FALSE(e.scene().sendMessage("Label", "showVideo"));
    EXPECT_EQ(e.journal.count("message footer showVideo"), 0);
    footerLabel->setName("FooterLabel");
    EXPECT_TRUE(e.scene().sendMessage("FooterLabel", "showVideo"));
    EXPECT_EQ(e.journal.count("message footer showVideo"), 1);
}

// Whether a node is shown in the hierarchy is kept from call to call: after each change of a
// shown flag or of the tree above a node, every node answers as a walk to the root does.
TEST_F(SceneLookup, ActiveInHierarchyFollowsEveryChangeAbove) {
    Node* panel = panelItem->parent();
    Node* copy = nullptr;
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"as built", [] {}},
        {"menu hidden", [&] { menu->setActive(false); }},
        {"menu shown", [&] { menu->setActive(true); }},
        {"row hidden", [&] { row->setActive(false); }},
        {"row copied into the hidden panel", [&] { copy = Node::instantiate(*row, panel); }},
        {"panel shown", [&] { panel->setActive(true); }},
        {"the copy's row shown", [&] { copy->setActive(true); }},
        {"footer moved first", [&] { row->setAsLastSibling(); }},
        {"panel hidden again", [&] { panel->setActive(false); }},
        {"panel's children detached", [&] { panel->detachChildren(); }},
    };
    const auto walked = [](const Node* n) {
        for (; n; n = n->parent())
            if (!n->activeSelf()) return false;
        return true;
    };
    for (const auto& [what, change] : steps) {
        SCOPED_TRACE(what);
        change();
        std::function<void(const Node*)> check = [&](const Node* n) {
            EXPECT_EQ(n->activeInHierarchy(), walked(n)) << n->path();
            for (size_t i = 0; i < n->childCount(); ++i) check(n->child(i));
        };
        check(e.root());
    }
    EXPECT_FALSE(rowLabel->activeInHierarchy());
    EXPECT_TRUE(footerLabel->activeInHierarchy());
}

}  // namespace
}  // namespace grove::test
