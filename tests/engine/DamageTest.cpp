// Which screen areas a frame must redraw, and how they are gathered into few rectangles.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Damage.hpp"

namespace grove {
namespace {

const int A = 1, B = 2, C = 3;  // node identities

DrawnNode drawn(const void* id, uint64_t look, IRect bounds, std::vector<IRect> parts = {}) {
    DrawnNode d;
    d.id = id;
    d.look = look;
    d.bounds = bounds;
    for (const IRect& p : parts) d.parts[d.partCount++] = p;
    return d;
}

bool covered(const std::vector<IRect>& rects, const IRect& r) {
    for (int y = r.y; y < r.bottom(); ++y)
        for (int x = r.x; x < r.right(); ++x)
            if (std::none_of(rects.begin(), rects.end(), [&](const IRect& q) { return contains(q, {x, y, 1, 1}); }))
                return false;
    return true;
}

TEST(Damage, ChangedAddedRemovedAndReorderedNodesAreDamaged) {
    const IRect ra{0, 0, 10, 10}, rb{5, 5, 10, 10}, rc{50, 50, 4, 4}, moved{20, 0, 10, 10};
    const std::vector<DrawnNode> before{drawn(&A, 1, ra), drawn(&B, 2, rb), drawn(&C, 3, rc)};
    struct Case {
        const char* name;
        std::vector<DrawnNode> after;
        std::vector<IRect> damage;  // in any order
    };
    const std::vector<Case> cases = {
        {"nothing changed", before, {}},
        {"a new look in place", {drawn(&A, 9, ra), drawn(&B, 2, rb), drawn(&C, 3, rc)}, {ra, ra}},
        {"moved", {drawn(&A, 1, moved), drawn(&B, 2, rb), drawn(&C, 3, rc)}, {ra, moved}},
        {"removed", {drawn(&A, 1, ra), drawn(&C, 3, rc)}, {rb}},
        {"added", {drawn(&A, 1, ra), drawn(&B, 2, rb), drawn(&C, 3, rc), drawn(&moved, 4, moved)}, {moved}},
        {"drawn in another order", {drawn(&B, 2, rb), drawn(&A, 1, ra), drawn(&C, 3, rc)}, {ra}},
        // A turned hand damages the strips along it, not its whole bounding box.
        {"a long shape moved", {drawn(&A, 1, ra), drawn(&B, 2, rb), drawn(&C, 7, rc, {{50, 50, 2, 2}, {52, 52, 2, 2}})},
         {rc, {50, 50, 2, 2}, {52, 52, 2, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto damage = damageBetween(before, c.after);
        auto key = [](const IRect& r) { return std::tuple(r.x, r.y, r.w, r.h); };
        auto byKey = [&](const IRect& p, const IRect& q) { return key(p) < key(q); };
        auto expected = c.damage;
        std::sort(damage.begin(), damage.end(), byKey);
        std::sort(expected.begin(), expected.end(), byKey);
        EXPECT_EQ(damage, expected);
        // The same through pointers to the records, as a renderer keeps them.
        std::vector<const DrawnNode*> was, now;
        for (const DrawnNode& n : before) was.push_back(&n);
        for (const DrawnNode& n : c.after) now.push_back(&n);
        auto viaPointers = damageBetween(was, now);
        std::sort(viaPointers.begin(), viaPointers.end(), byKey);
        EXPECT_EQ(viaPointers, expected);
    }
}

TEST(Damage, RectanglesMergeWhenOnePassIsCheaperAndNeverLoseArea) {
    // Far apart and large: two passes.
    const IRect left{0, 0, 200, 200}, right{1000, 0, 200, 200};
    EXPECT_EQ(mergeRects({left, right}, 8).size(), 2u);
    // Mostly overlapping or side by side: one. Barely overlapping: two, the overlap drawn twice
    // costs less than the corners a union would add.
    const IRect overlapping{20, 20, 200, 200}, corner{150, 150, 200, 200}, beside{200, 0, 200, 200};
    EXPECT_EQ(mergeRects({left, overlapping}, 8), (std::vector<IRect>{{0, 0, 220, 220}}));
    EXPECT_EQ(mergeRects({left, corner}, 8).size(), 2u);
    EXPECT_EQ(mergeRects({left, beside}, 8), (std::vector<IRect>{{0, 0, 400, 200}}));
    // Empty ones vanish, and so do copies and those inside another.
    EXPECT_TRUE(mergeRects({{5, 5, 0, 10}, {}}, 8).empty());
    EXPECT_EQ(mergeRects({right, left, {10, 10, 50, 50}, left, right}, 8), (std::vector<IRect>{right, left}));

    // Many scattered ones: at most the count asked for, covering every input.
    std::vector<IRect> many;
    for (int i = 0; i < 30; ++i) many.push_back({(i * 137) % 900, (i * 71) % 500, 30 + i % 7, 20 + i % 5});
    for (size_t limit : {1u, 4u, 8u}) {
        const auto merged = mergeRects(many, limit);
        EXPECT_LE(merged.size(), limit);
        for (const IRect& r : many) EXPECT_TRUE(covered(merged, r));
    }
}

}  // namespace
}  // namespace grove
