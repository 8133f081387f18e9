#include "engine/DisplayList.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Component.hpp"
#include "engine/Hash.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"

namespace grove {

namespace {

uint64_t lookOf(const DisplayItem& i) {
    Hasher h;
    h.add(i.kind);
    h.add(i.world);
    h.add(i.size);
    h.add(i.clip);
    h.add(i.color);
    switch (i.kind) {
    case Primitive::Rect:
        h.add(i.cornerRadius);
        break;
    case Primitive::RadialFill:
        h.add(i.cornerRadius);
        h.add(i.fillAmount);
        [[fallthrough]];
    case Primitive::Picture:
        h.add(i.picture);
        h.add(i.preserveAspect);
        h.add(i.cover);
        break;
    case Primitive::Text:
        h.add(i.text);
        h.add(i.font);
        h.add(i.fontSize);
        h.add(i.hAlign);
        h.add(i.vAlign);
        h.add(i.wrap);
        break;
    }
    return h.h;
}

// Whether `a` is an ancestor of `n`.
bool leadsTo(const Node* a, const Node* n) {
    for (const Node* p = n->parent(); p; p = p->parent())
        if (p == a) return true;
    return false;
}

}  // namespace

IRect DisplayItem::screenBounds() const {
    const Affine::Extent e = world.extentOf({0, 0, size.x, size.y});
    const float x0 = e.min.x, x1 = e.max.x, y0 = e.min.y, y1 = e.max.y;
    IRect r;
    if (std::fabs(std::remainder(world.rotationDegrees(), 360.0f)) <= 0.01f) {
        // Not turned: edges rounded to whole pixels the same way everywhere, so neighbours
        // neither overlap nor leave gaps.
        r.x = int(std::lround(x0));
        r.y = int(std::lround(y0));
        r.w = int(std::lround(x1)) - r.x;
        r.h = int(std::lround(y1)) - r.y;
    } else {
        r.x = int(std::floor(x0));
        r.y = int(std::floor(y0));
        r.w = int(std::ceil(x1)) - r.x;
        r.h = int(std::ceil(y1)) - r.y;
    }
    return intersect(r, clip);
}

void DisplayList::record(const Node* root, const IRect& screen, const Node* cover) {
    count_ = 0;
    kept_ = 0;
    cover_ = cover == root ? nullptr : cover;
    if (root && root->activeSelf()) {
        const Affine world = root->worldTransform();
        const Vec2 size = root->size();
        const unsigned long shape = root->scene() ? root->scene()->shapeCount() : 0;
        // Kept items hold only while the tree's shape, the screen and the root's place stay,
        // and there is no cover (what lies under it is left out, whatever was kept).
        const bool same = keeps_ && run_ != 0 && root == root_ && shape == shape_ && world == rootWorld_ &&
                          size == rootSize_ && screen == screen_ && !cover_ && !covered_ && root->scene();
        if (!same) run_ = keeps_ ? ++runs_ : 0;
        root_ = root;
        shape_ = shape;
        rootWorld_ = world;
        rootSize_ = size;
        screen_ = screen;
        covered_ = cover_ != nullptr;
        walk(root, world, size, screen, same);
    } else {
        run_ = 0;
    }
    cover_ = nullptr;
}

DisplayItem& DisplayList::add(const Component& from, Primitive kind) {
    if (count_ == items_.size()) items_.emplace_back();
    DisplayItem& i = items_[count_++];
    i.id = &from;
    i.kind = kind;
    i.world = world_;
    i.size = size_;
    i.clip = clip_;
    i.color = {};
    i.cornerRadius = 0;
    i.fillAmount = 1;
    i.picture.clear();
    i.preserveAspect = i.cover = false;
    i.text.clear();
    i.font.clear();
    i.fontSize = 0;
    i.hAlign = HAlign::Center;
    i.vAlign = VAlign::Middle;
    i.wrap = false;
    return i;
}

void DisplayList::walk(const Node* n, const Affine& world, Vec2 size, const IRect& clip, bool placed) {
    if (run_ != 0) {
        if (placed && !n->changed_ && !n->changedBelow_ && n->listedIn_ == run_ && n->listedFirst_ == count_ &&
            n->listedFirst_ + n->listedCount_ <= items_.size()) {
            // Nothing in it changed and it begins where it began: its items are in their slots.
            count_ += n->listedCount_;
            ++kept_;
            return;
        }
        // Its own change moves or redraws what is below it: that is walked again whole.
        placed = placed && !n->changed_;
        n->changed_ = n->changedBelow_ = false;
    }
    const size_t first = count_;
    visit(n, world, size, clip, placed);
    if (run_ != 0) {
        n->listedIn_ = run_;
        n->listedFirst_ = uint32_t(first);
        n->listedCount_ = uint32_t(count_ - first);
    }
}

void DisplayList::visit(const Node* n, const Affine& world, Vec2 size, const IRect& clip, bool placed) {
    if (clip.empty()) return;
    world_ = world;
    size_ = size;
    clip_ = clip;
    if (n == cover_) cover_ = nullptr;  // from here on everything is seen
    const size_t first = count_;
    if (!cover_ && n->anyDraws()) {  // else an ancestor of the cover: what it draws lies under it
        const auto& components = n->components();
        for (size_t k = 0; k < components.size(); ++k)
            if (n->componentDraws(k)) components[k]->describe(*this);
    }
    for (size_t k = first; k < count_; ++k) items_[k].look = lookOf(items_[k]);

    IRect inner = clip;
    if (n->clipChildren()) {
        DisplayItem box;
        box.world = world;
        box.size = size;
        box.clip = clip;
        inner = box.screenBounds();
    }
    for (size_t i = 0; i < n->childCount(); ++i) {
        const Node* c = n->child(i);
        if (!c->activeSelf()) continue;
        if (cover_ && c != cover_ && !leadsTo(c, cover_)) continue;  // drawn before the cover
        // The child's anchored rectangle in this node's, with scale and rotation about its pivot.
        walk(c, world * c->localTransform(size), c->sizeIn(size), inner, placed);
    }
}

}  // namespace grove
