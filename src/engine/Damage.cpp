#include "engine/Damage.hpp"

#include <algorithm>
#include <limits>

namespace grove {

namespace {
// Pixels that one more drawing pass costs, beyond its area: walking the draw list, setting the
// clip, one more rectangle to present.
constexpr long long PassCost = 4096;
// More rectangles than this are simply united: the pairwise search would cost more than it saves.
constexpr size_t MaxSearched = 48;
}  // namespace

IRect intersect(const IRect& a, const IRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.right(), b.right()), y1 = std::min(a.bottom(), b.bottom());
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

IRect unite(const IRect& a, const IRect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.right(), b.right()), y1 = std::max(a.bottom(), b.bottom());
    return {x0, y0, x1 - x0, y1 - y0};
}

bool overlaps(const IRect& a, const IRect& b) { return !intersect(a, b).empty(); }

bool contains(const IRect& outer, const IRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
           inner.bottom() <= outer.bottom();
}

namespace {
// `at(list, i)` gives the i-th node of a list, held or pointed to.
const DrawnNode& at(const std::vector<DrawnNode>& l, size_t i) { return l[i]; }
const DrawnNode& at(const std::vector<const DrawnNode*>& l, size_t i) { return *l[i]; }

template <class List>
void damageOf(const List& before, const List& after, std::vector<IRect>& damage, DamageRoom& room) {
    EarlierList earlier(before.size(), [&](size_t i) { return at(before, i).id; }, room.index);
    damage.clear();
    auto add = [&](const DrawnNode& n) {
        if (n.partCount == 0)
            damage.push_back(n.bounds);
        else
            damage.insert(damage.end(), n.parts, n.parts + n.partCount);
    };
    std::vector<char>& seen = room.seen;
    seen.assign(before.size(), 0);
    // Among unchanged nodes, the highest old position so far: a node found below it was drawn
    // before one that is now drawn earlier, so their overlap must be redrawn in the new order.
    long long highest = -1;
    for (size_t k = 0; k < after.size(); ++k) {
        const DrawnNode& now = at(after, k);
        const long long found = earlier.find(now.id);
        if (found < 0 || seen[size_t(found)]) {
            add(now);
            continue;
        }
        const size_t i = size_t(found);
        seen[i] = 1;
        const DrawnNode& was = at(before, i);
        if (was.look != now.look || !(was.bounds == now.bounds)) {
            add(was);
            add(now);
            continue;
        }
        if (static_cast<long long>(i) < highest)
            add(now);
        else
            highest = static_cast<long long>(i);
    }
    for (size_t i = 0; i < before.size(); ++i)
        if (!seen[i]) add(at(before, i));
}

}  // namespace

std::vector<IRect> damageBetween(const std::vector<DrawnNode>& before, const std::vector<DrawnNode>& after) {
    std::vector<IRect> out;
    DamageRoom room;
    damageOf(before, after, out, room);
    return out;
}

std::vector<IRect> damageBetween(const std::vector<const DrawnNode*>& before, const std::vector<const DrawnNode*>& after) {
    std::vector<IRect> out;
    DamageRoom room;
    damageOf(before, after, out, room);
    return out;
}

void damageBetween(const std::vector<const DrawnNode*>& before, const std::vector<const DrawnNode*>& after,
                   std::vector<IRect>& out, DamageRoom& room) {
    damageOf(before, after, out, room);
}

std::vector<IRect> mergeRects(std::vector<IRect> rects, size_t maxCount) {
    DamageRoom room;
    mergeRects(rects, maxCount, room);
    return rects;
}

void mergeRects(std::vector<IRect>& rects, size_t maxCount, DamageRoom& room) {
    rects.erase(std::remove_if(rects.begin(), rects.end(), [](const IRect& r) { return r.empty(); }), rects.end());
    // A rectangle inside another adds nothing (a flap's old and new bounds, a changed item's
    // twice): dropped before the pairwise search, which costs the cube of the count.
    std::vector<char>& inside = room.seen;
    inside.assign(rects.size(), 0);
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = 0; j < rects.size() && !inside[i]; ++j)
            inside[i] = j != i && contains(rects[j], rects[i]) && (!(rects[j] == rects[i]) || j < i);
    size_t kept = 0;
    for (size_t i = 0; i < rects.size(); ++i)
        if (!inside[i]) rects[kept++] = rects[i];
    rects.resize(kept);
    if (rects.size() > MaxSearched) {
        IRect all;
        for (const IRect& r : rects) all = unite(all, r);
        rects.assign(1, all);
        return;
    }
    maxCount = std::max<size_t>(1, maxCount);
    // Pixels drawn by uniting a and b, less those drawn by two passes (which draw an overlap twice).
    auto waste = [](const IRect& a, const IRect& b) { return unite(a, b).area() - a.area() - b.area(); };
    // The table of pairwise wastes, kept up to date as pairs merge: a merge recomputes one row.
    const size_t n = rects.size();
    std::vector<long long>& table = room.table;
    table.assign(n * n, 0);
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) table[i * n + j] = waste(rects[i], rects[j]);
    std::vector<char>& gone = room.seen;
    gone.assign(n, 0);
    size_t left = n;
    while (left >= 2) {
        long long best = std::numeric_limits<long long>::max();
        size_t bi = 0, bj = 0;
        for (size_t i = 0; i < n; ++i) {
            if (gone[i]) continue;
            for (size_t j = i + 1; j < n; ++j)
                if (!gone[j] && table[i * n + j] < best) {
                    best = table[i * n + j];
                    bi = i;
                    bj = j;
                }
        }
        if (best > PassCost && left <= maxCount) break;
        rects[bi] = unite(rects[bi], rects[bj]);
        gone[bj] = 1;
        --left;
        for (size_t k = 0; k < n; ++k) {
            if (gone[k] || k == bi) continue;
            const long long w = waste(rects[bi], rects[k]);
            if (k < bi)
                table[k * n + bi] = w;
            else
                table[bi * n + k] = w;
        }
    }
    kept = 0;
    for (size_t i = 0; i < n; ++i)
        if (!gone[i]) rects[kept++] = rects[i];
    rects.resize(kept);
}

}  // namespace grove
