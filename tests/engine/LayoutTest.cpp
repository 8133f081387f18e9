/*
 * Checks where nodes land on screen, by setting anchors, offsets, pivot, scale or rotation and
 * comparing world bounds, points and angles with values worked out by hand. The fixture loads an
 * empty scene before each test, and its helper hangs new nodes under the root or under a given
 * parent. World values are read straight after the setters, with no frame run in between, so the
 * tests also require them to be current at once.
 */
#include <gtest/gtest.h>

#include "TestServices.hpp"

namespace grove::test {
namespace {

constexpr float Eps = 1e-3f;

// Edges are compared within Eps because scaling and rotating in float can leave tiny errors.
void expectRect(const RectF& actual, const RectF& expected) {
    EXPECT_NEAR(actual.x, expected.x, Eps);
    EXPECT_NEAR(actual.y, expected.y, Eps);
    EXPECT_NEAR(actual.w, expected.w, Eps);
    EXPECT_NEAR(actual.h, expected.h, Eps);
}

void expectPoint(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, Eps);
    EXPECT_NEAR(actual.y, expected.y, Eps);
}

// The screen is 1000x500.
class Layout : public ::testing::Test {
protected:
    // The builder adds nothing, but the load must come first: node() hangs its nodes under the
    // root of the loaded scene.
    void SetUp() override { e.load([](Scene&) {}); }
    Node* node(Node* parent = nullptr) { return (parent ? parent : e.root())->createChild("N"); }
    Engine e;
};

TEST_F(Layout, AnchorsAndOffsetsPlaceNestedRectangles) {
    Node* parent = node();
    parent->setRect(100, 50, 400, 200);
    struct Case {
        const char* name;
        float anchors[4];  // min x, min y, max x, max y
        float offsets[4];  // left, top, right, bottom
        RectF expected;
    };
    // Each edge is the parent's origin plus anchor times parent size plus offset. For "right half
    // less margins" the left edge is 100 + 0.5 * 400 + 10 = 310 and the right edge 100 + 400 - 10
    // = 490, so the width is 180. Right and bottom offsets are therefore negative when they move
    // inwards.
    const Case cases[] = {
        {"fill", {0, 0, 1, 1}, {0, 0, 0, 0}, {100, 50, 400, 200}},
        {"inset", {0, 0, 1, 1}, {10, 20, -10, -20}, {110, 70, 380, 160}},
        {"right half less margins", {0.5f, 0, 1, 1}, {10, 20, -10, -20}, {310, 70, 180, 160}},
        {"centred point anchor", {0.5f, 0.5f, 0.5f, 0.5f}, {-30, -15, 30, 15}, {270, 135, 60, 30}},
        {"bottom strip", {0, 1, 1, 1}, {0, -40, 0, 0}, {100, 210, 400, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = node(parent);
        n->setAnchors(c.anchors[0], c.anchors[1], c.anchors[2], c.anchors[3]);
        n->setOffsets(c.offsets[0], c.offsets[1], c.offsets[2], c.offsets[3]);
        expectRect(n->worldBounds(), c.expected);
        // A plain rectangle counts from its parent's top left corner, so the grandchild shows that
        // the anchored result is also the origin for what lies below it.
        Node* grandchild = node(n);
        grandchild->setRect(5, 5, 10, 10);
        expectRect(grandchild->worldBounds(), {c.expected.x + 5, c.expected.y + 5, 10, 10});
    }
}

TEST_F(Layout, AnchoredNodesFollowTheScreenSize) {
    Node* n = node();
    n->setAnchors(0.5f, 0, 1, 1);
    n->setOffsets(0, 10, -10, 0);
    expectRect(n->worldBounds(), {500, 10, 490, 490});
    e.rt.setScreenSize(800, 600);
    // The left edge moves to 0.5 * 800 = 400 and the right one to 800 - 10 = 790, giving a width
    // of 390. The height is 600 - 10 = 590.
    expectRect(n->worldBounds(), {400, 10, 390, 590});
    expectRect(e.root()->worldBounds(), {0, 0, 800, 600});
}

TEST_F(Layout, ScaleAppliesAboutThePivot) {
    struct Case {
        Vec2 pivot, scale;
        RectF expected;
    };
    // The pivot is a fraction of the node's size and stays put while the box grows or shrinks
    // around it. With pivot (1, 1) the fixed point is (300, 200); doubling 200x100 reaches 400
    // left and 200 up from there, to (-100, 0).
    const Case cases[] = {
        {{0, 0}, {2, 2}, {100, 100, 400, 200}},
        {{1, 1}, {2, 2}, {-100, 0, 400, 200}},
        {{0.5f, 0.5f}, {2, 2}, {0, 50, 400, 200}},
        {{0.5f, 1}, {0.5f, 0.5f}, {150, 150, 100, 50}},
        {{0.5f, 0.5f}, {1, 0}, {100, 150, 200, 0}},  // a card folded flat on its hinge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pivot " << c.pivot.x << "," << c.pivot.y);
        Node* n = node();
        n->setRect(100, 100, 200, 100);
        n->setPivot(c.pivot.x, c.pivot.y);
        n->setScale(c.scale.x, c.scale.y);
        expectRect(n->worldBounds(), c.expected);
        EXPECT_EQ(n->size().x, 200);  // scale changes the drawn box, not the node's own size
    }

    // A scaled parent scales its children's placement too.
    Node* parent = node();
    parent->setRect(100, 100, 200, 100);
    // The top left corner must stay at (100, 100) for the numbers below: the child's offset and
    // size both double, so it starts at 100 + 2 * 10 = 120 and measures 40.
    parent->setPivot(0, 0);
    parent->setScale(2, 2);
    Node* child = node(parent);
    child->setRect(10, 10, 20, 20);
    expectRect(child->worldBounds(), {120, 120, 40, 40});
}

TEST_F(Layout, NinetyDegreesTurnsCounterClockwiseAboutThePivot) {
    Node* n = node();
    n->setRect(100, 100, 200, 100);  // centre (200, 150)
    n->setRotation(90);
    // No pivot is set, so the turn is about the centre. With y pointing down, an offset (x, y)
    // from the centre becomes (y, -x): the corner (0, 0) lies at (-100, -50), turns to (-50, 100)
    // and lands on (150, 250).
    const Affine t = n->worldTransform();
    // The top edge ends up on the left, running upwards.
    expectPoint(t.apply({0, 0}), {150, 250});
    expectPoint(t.apply({200, 0}), {150, 50});
    expectPoint(t.apply({200, 100}), {250, 50});
    expectPoint(t.apply({0, 100}), {250, 250});
    expectRect(n->worldBounds(), {150, 50, 100, 200});
    EXPECT_NEAR(t.rotationDegrees(), 90, Eps);

    // This point and the next lie above and below the unturned rectangle, so a hit test on that
    // rectangle would miss both.
    EXPECT_TRUE(n->containsScreenPoint({200, 60}));
    EXPECT_TRUE(n->containsScreenPoint({240, 240}));
    EXPECT_FALSE(n->containsScreenPoint({120, 150}));  // inside the unturned rectangle only
    EXPECT_FALSE(n->containsScreenPoint({280, 110}));
}

TEST_F(Layout, WorldRotationUnderTurnedParents) {
    struct Case {
        float grandparent, parent, world;
    };
    // Rotations add up along the parents, so the node's own angle is the world angle less both of
    // theirs. The last case needs -60 - 30 - 15 = -105.
    const Case cases[] = {{0, 0, 90}, {0, 30, 90}, {10, 20, 90}, {-45, 0, 90}, {30, 15, -60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.grandparent << " " << c.parent << " " << c.world);
        Node* g = node();
        g->setRect(100, 100, 300, 200);
        g->setRotation(c.grandparent);
        Node* p = node(g);
        p->setRect(20, 20, 100, 100);
        p->setRotation(c.parent);
        Node* n = node(p);
        n->setRect(10, 10, 50, 20);
        n->setWorldRotation(c.world);
        EXPECT_NEAR(n->worldRotation(), c.world, Eps);
        EXPECT_NEAR(n->rotation(), c.world - c.grandparent - c.parent, Eps);
        // The angle is read back from the transform as well, so the stored rotation and the one
        // used for placement must agree.
        EXPECT_NEAR(n->worldTransform().rotationDegrees(), c.world, Eps);
    }
}

}  // namespace
}  // namespace grove::test
