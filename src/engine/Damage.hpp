#pragma once
// Damage bookkeeping for a renderer: which screen areas changed between two frames.
// Plain C++, no SDL, so it can be reasoned about (and tested) on its own.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace grove {

// An integer pixel rectangle.
struct IRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    long long area() const { return empty() ? 0 : static_cast<long long>(w) * h; }
    int right() const { return x + w; }
    int bottom() const { return y + h; }
    bool operator==(const IRect&) const = default;
};

IRect intersect(const IRect& a, const IRect& b);
// Smallest rectangle holding both; an empty rectangle adds nothing.
IRect unite(const IRect& a, const IRect& b);
bool overlaps(const IRect& a, const IRect& b);
bool contains(const IRect& outer, const IRect& inner);

// What one drawn node looked like in a frame: the node, a hash of everything that decides its
// pixels, and the screen area it covers. A long turned shape (a clock hand) also gives a few
// smaller rectangles that cover it more tightly than its bounding box; its damage is those.
struct DrawnNode {
    static constexpr int MaxParts = 4;
    const void* id = nullptr;
    uint64_t look = 0;
    IRect bounds;
    IRect parts[MaxParts];
    int partCount = 0;
};

// Finds the nodes of an earlier frame's list by identity while a later list is walked in draw
// order. Lists keep their order from frame to frame, so a node is looked for first just after
// the one found before it; an index (identities sorted, in `room`, which keeps its capacity from
// frame to frame) is made only when that guess fails.
using EarlierIndex = std::vector<std::pair<const void*, size_t>>;
template <class IdAt>  // IdAt(i): the identity of the earlier list's i-th node
class EarlierList {
public:
    EarlierList(size_t count, IdAt idAt, EarlierIndex& room) : count_(count), idAt_(std::move(idAt)), index_(room) {}
    // The node's position in the earlier list, or -1.
    long long find(const void* id) {
        size_t at = next_;
        if (at >= count_ || idAt_(at) != id) {
            if (!indexed_) {
                index_.clear();
                for (size_t i = 0; i < count_; ++i) index_.emplace_back(idAt_(i), i);
                std::sort(index_.begin(), index_.end());  // by identity, then position: the first of a kind first
                indexed_ = true;
            }
            auto it = std::lower_bound(index_.begin(), index_.end(), std::pair<const void*, size_t>{id, 0});
            if (it == index_.end() || it->first != id) return -1;
            at = it->second;
        }
        next_ = at + 1;
        return static_cast<long long>(at);
    }

private:
    size_t count_;
    IdAt idAt_;
    size_t next_ = 0;
    bool indexed_ = false;
    EarlierIndex& index_;
};

// What damage and merging work in, kept by a caller that runs them every frame so that a steady
// frame allocates nothing.
struct DamageRoom {
    EarlierIndex index;
    std::vector<char> seen;
    std::vector<long long> table;
};

// Areas whose pixels may differ between frame `before` and frame `after` (both in draw order):
// old and new bounds of nodes that changed, appeared or went away, and the bounds of unchanged
// nodes that now lie in a different order relative to another unchanged node.
std::vector<IRect> damageBetween(const std::vector<DrawnNode>& before, const std::vector<DrawnNode>& after);
// The same of nodes held elsewhere (a renderer's own records), without copying them.
std::vector<IRect> damageBetween(const std::vector<const DrawnNode*>& before, const std::vector<const DrawnNode*>& after);
// The same into `out` (replaced), working in `room`.
void damageBetween(const std::vector<const DrawnNode*>& before, const std::vector<const DrawnNode*>& after,
                   std::vector<IRect>& out, DamageRoom& room);

// A few rectangles covering every rectangle given: two are merged whenever drawing their union
// costs no more than drawing both (a fixed cost per rectangle counts for the extra pass), and
// then the cheapest merges are made until at most maxCount remain.
std::vector<IRect> mergeRects(std::vector<IRect> rects, size_t maxCount);
// The same in place, working in `room`.
void mergeRects(std::vector<IRect>& rects, size_t maxCount, DamageRoom& room);

}  // namespace grove
