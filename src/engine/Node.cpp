/*
 * Keeps the scene tree: ownership of children and components, which nodes are shown, and where
 * each rectangle lands on screen. Parents own children through unique_ptr, while parent_ and
 * scene_ are plain back pointers that every change to the tree must keep in step. Edits report in
 * two ways: markDirty flags the node and its ancestors for redrawing, and the scene's structure_
 * count goes up when the shape of the tree changes, which outdates cached shown flags. Sizes and
 * transforms are not stored but worked out from the root down on each call. Removed nodes go to
 * the scene's graveyard rather than dying at once.
 */
#include "engine/Node.hpp"

#include <algorithm>

#include "engine/Scene.hpp"

namespace grove {

Scene* Component::scene() const { return node_ ? node_->scene() : nullptr; }

// Needs a component already attached to a node that is in a scene; unlike scene(), it has no null
// answer.
Services& Component::services() const { return scene()->services(); }

Node::Node(std::string name) : name_(std::move(name)) {}

// Only components that were woken get onDestroy. The children are still alive at this point, since
// members are destroyed after the body, so a parent's components hear of the end before those
// below. Exceptions are caught because one leaving a destructor would end the program.
Node::~Node() {
    for (auto& c : components_)
        if (c->woken_) {
            try {
                c->onDestroy();
            } catch (const std::exception& e) {
                if (scene_) scene_->reportError(name_ + " onDestroy", e.what());
            }
        }
    if (scene_) scene_->forgetNode(this);
}

std::vector<Node*> Node::children() const {
    std::vector<Node*> out;
    out.reserve(children_.size());
    for (auto& c : children_) out.push_back(c.get());
    return out;
}

void Node::setName(std::string name) {
    if (name == name_) return;
    name_ = std::move(name);
    if (scene_) ++scene_->structure_;
}

void Node::setSceneRecursive(Scene* scene) {
    scene_ = scene;
    shownKnown_ = false;  // its count is another scene's
    for (auto& c : children_) c->setSceneRecursive(scene);
}

Node* Node::addChild(std::unique_ptr<Node> child) {
    Node* raw = child.get();
    raw->parent_ = this;
    children_.push_back(std::move(child));
    // The whole subtree gets its scene before nodeActivated runs, so code called from there finds
    // the node linked, in the scene and counted in the shape.
    raw->setSceneRecursive(scene_);
    if (scene_) {
        ++scene_->structure_;
        markDirty();
        if (raw->activeInHierarchy()) scene_->nodeActivated(raw);
    }
    return raw;
}

Node* Node::createChild(std::string name) { return addChild(std::make_unique<Node>(std::move(name))); }

void Node::detachChildren() {
    if (children_.empty()) return;
    markDirty();
    if (scene_) ++scene_->structure_;
    // The list is emptied before any child is handed over, so this node no longer holds them.
    // Without a scene the children die with this local vector when the function returns.
    auto kids = std::move(children_);
    children_.clear();
    for (auto& k : kids) {
        k->parent_ = nullptr;
        if (scene_)
            scene_->graveyard(std::move(k));
    }
}

void Node::destroy() {
    if (!parent_) return;
    Node* p = parent_;
    auto it = std::find_if(p->children_.begin(), p->children_.end(),
                           [this](const std::unique_ptr<Node>& c) { return c.get() == this; });
    if (it == p->children_.end()) return;
    // Ownership moves to a local first, as erasing the slot would otherwise delete this node in
    // the middle of its own method. Without a scene, the node is deleted when the function
    // returns, so callers must not touch it afterwards.
    std::unique_ptr<Node> self = std::move(*it);
    p->children_.erase(it);
    p->markDirty();
    if (p->scene_) ++p->scene_->structure_;
    parent_ = nullptr;
    if (Scene* s = p->scene_) s->graveyard(std::move(self));
}

// Copies nodes and their own settings, but no components. Each original and its copy go into both
// map and pairs, parents first, and parent_ is set directly because the copy has no scene to
// notify yet.
Node* Node::copyTree(const Node& src, CloneMap& map, std::vector<std::pair<const Node*, Node*>>& pairs) {
    auto* n = new Node(src.name_);
    map.add(&src, n);
    pairs.emplace_back(&src, n);
    n->active_ = src.active_;
    n->anchorMin_ = src.anchorMin_;
    n->anchorMax_ = src.anchorMax_;
    n->offsetMin_ = src.offsetMin_;
    n->offsetMax_ = src.offsetMax_;
    n->pivot_ = src.pivot_;
    n->scale_ = src.scale_;
    n->rotation_ = src.rotation_;
    n->clip_ = src.clip_;
    n->blocksPointer_ = src.blocksPointer_;
    n->opaqueCover_ = src.opaqueCover_;
    for (auto& c : src.children_) {
        Node* k = copyTree(*c, map, pairs);
        k->parent_ = n;
        n->children_.emplace_back(k);
    }
    return n;
}

Node* Node::instantiate(const Node& source, Node* parent) {
    CloneMap map;
    std::vector<std::pair<const Node*, Node*>> pairs;
    std::unique_ptr<Node> copy(copyTree(source, map, pairs));
    // Components last, once every node of the copy exists, so references can be remapped.
    for (auto& [from, to] : pairs)
        for (auto& c : from->components_)
            if (auto cc = c->clone(map)) {
                cc->node_ = to;
                to->components_.push_back(std::move(cc));
                to->noteDraws(to->components_.size() - 1);
            }
    // With a parent, the finished copy joins the tree in one step, components already in place.
    // Without one, the caller owns the returned pointer.
    return parent ? parent->addChild(std::move(copy)) : copy.release();
}

void Node::setActive(bool active) {
    if (active_ == active) return;
    // Read before the flag flips. The count must then go up before the second question below, or
    // the answer cached here would be returned again.
    const bool was = activeInHierarchy();
    active_ = active;
    markDirty();
    if (scene_) ++scene_->structure_;
    if (!was && activeInHierarchy() && scene_) scene_->nodeActivated(this);
}

bool Node::activeInHierarchy() const {
    if (!active_) return false;
    if (!scene_) return !parent_ || parent_->activeInHierarchy();
    // Every change of a shown flag or of a parent counts in the scene's shape count.
    if (shownKnown_ && shownAt_ == scene_->structure_) return shown_;
    shown_ = !parent_ || parent_->activeInHierarchy();
    shownAt_ = scene_->structure_;
    shownKnown_ = true;
    return shown_;
}

Node* Node::find(std::string_view name) const {
    // Counted here and not in findBelow, so one search adds one however deep it recurses.
    ++lookups_;
    return findBelow(name);
}

Node* Node::findBelow(std::string_view name) const {
    for (auto& c : children_) {
        if (c->name_ == name) return c.get();
        if (Node* f = c->findBelow(name)) return f;
    }
    return nullptr;
}

// For "A/B" the first round takes "A" and leaves "B", the second finds no slash and leaves
// nothing. An empty path gives this node. Of siblings sharing a name only the first is followed,
// with no return to try the others.
Node* Node::childByPath(std::string_view path) const {
    const Node* cur = this;
    while (!path.empty() && cur) {
        const size_t slash = path.find('/');
        const std::string_view seg = path.substr(0, slash);
        const Node* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name_ == seg) {
                next = c.get();
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(cur);
}

std::string Node::path() const {
    std::string p = name_;
    // Stops before the topmost node, whose name is left out: B under A under the root gives "A/B".
    // The root itself gives its own name.
    for (const Node* n = parent_; n && n->parent_; n = n->parent_) p = n->name_ + "/" + p;
    return p;
}

void Component::setEnabled(bool e) {
    if (e && !enabled_)
        if (Scene* s = scene()) s->mayStart_ = true;  // it may start now
    if (e != enabled_)
        if (Scene* s = scene()) ++s->structure_;
    enabled_ = e;
}

void Node::attach(std::unique_ptr<Component> component) {
    component->node_ = this;
    Component* raw = component.get();
    components_.push_back(std::move(component));
    noteDraws(components_.size() - 1);
    markDirty();
    if (scene_) scene_->mayStart_ = true, ++scene_->structure_;
    if (scene_ && activeInHierarchy() && !scene_->building_ && !raw->woken_) {
        // Set before the call, so awake is not run twice even if it throws; onDestroy will still
        // be called for such a component.
        raw->woken_ = true;
        try {
            raw->awake();
        } catch (const std::exception& e) {
            scene_->reportError(name_ + " awake", e.what());
        }
    }
}

void Node::setAsLastSibling() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    if (it == siblings.end() || it + 1 == siblings.end()) return;
    // Shifts the later siblings down one and keeps their order: moving B in A, B, C, D gives A, C,
    // D, B.
    std::rotate(it, it + 1, siblings.end());
    markDirty();
    if (scene_) ++scene_->structure_;
}

void Node::setOpaqueCover(bool c) {
    if (c == opaqueCover_) return;
    opaqueCover_ = c;
    if (scene_) ++scene_->structure_;
}

void Node::markDirty() const {
    if (!scene_) return;
    scene_->markDirty();
    changed_ = true;
    // Every ancestor, not only up to one already marked: a list that did not reach a node
    // (hidden, cut away) leaves its marks while its ancestors' are cleared.
    for (const Node* a = parent_; a; a = a->parent_) a->changedBelow_ = true;
}

void Node::setAnchors(float minX, float minY, float maxX, float maxY) {
    anchorMin_ = {minX, minY};
    anchorMax_ = {maxX, maxY};
    markDirty();
}

void Node::setOffsets(float left, float top, float right, float bottom) {
    offsetMin_ = {left, top};
    offsetMax_ = {right, bottom};
    markDirty();
}

void Node::setOffsetMin(Vec2 v) {
    if (offsetMin_ == v) return;
    offsetMin_ = v;
    markDirty();
}

void Node::setOffsetMax(Vec2 v) {
    if (offsetMax_ == v) return;
    offsetMax_ = v;
    markDirty();
}

void Node::setPivot(float x, float y) {
    pivot_ = {x, y};
    markDirty();
}

void Node::setScale(float sx, float sy) {
    if (scale_ == Vec2{sx, sy}) return;
    scale_ = {sx, sy};
    markDirty();
}

void Node::setRotation(float degrees) {
    if (rotation_ == degrees) return;
    rotation_ = degrees;
    markDirty();
}

float Node::worldRotation() const {
    float r = 0;
    for (const Node* n = this; n; n = n->parent_) r += n->rotation_;
    return r;
}

void Node::setWorldRotation(float degrees) {
    // Rotations add up along the ancestors, so under a parent turned 30 degrees, a world rotation
    // of 90 is stored as 60.
    setRotation(degrees - (parent_ ? parent_->worldRotation() : 0.0f));
}

void Node::fill(float inset) {
    setAnchors(0, 0, 1, 1);
    // Right and bottom offsets are negative to pull those edges inwards: an inset of 10 in a
    // parent 200 wide runs from 10 to 190.
    setOffsets(inset, inset, -inset, -inset);
}

void Node::setRect(float x, float y, float w, float h) {
    setAnchors(0, 0, 0, 0);
    setOffsets(x, y, x + w, y + h);
}

void Node::setClipChildren(bool clip) {
    clip_ = clip;
    markDirty();
}

static Vec2 rootSize(const Node* n) {
    while (n->parent()) n = n->parent();
    return n->scene() ? n->scene()->screenSize() : Vec2{0, 0};
}

Vec2 Node::size() const {
    if (!parent_) return rootSize(this);
    return sizeIn(parent_->size());
}

// Reads right to left: the pivot moves to the origin, scale and rotation apply there, then the
// pivot goes to its place in the parent. With a parent 200 wide, anchors 0.5 to 1 and offsets 10
// and -10, left is 110 and w is 80; a pivot of 0.5 lands at x 150.
Affine Node::localTransform(Vec2 ps) const {
    const float left = anchorMin_.x * ps.x + offsetMin_.x;
    const float top = anchorMin_.y * ps.y + offsetMin_.y;
    const float w = anchorMax_.x * ps.x + offsetMax_.x - left;
    const float h = anchorMax_.y * ps.y + offsetMax_.y - top;
    const float px = pivot_.x * w, py = pivot_.y * h;
    return Affine::translate(left + px, top + py) * Affine::rotate(rotation_) *
           Affine::scale(scale_.x, scale_.y) * Affine::translate(-px, -py);
}

Affine Node::worldTransform() const {
    // The root fills the screen, so its anchors and offsets play no part; only pivot, scale and
    // rotation do.
    if (!parent_) {
        const Vec2 s = rootSize(this);
        const float px = pivot_.x * s.x, py = pivot_.y * s.y;
        return Affine::translate(px, py) * Affine::rotate(rotation_) * Affine::scale(scale_.x, scale_.y) *
               Affine::translate(-px, -py);
    }
    return parent_->worldTransform() * localTransform(parent_->size());
}

RectF Node::worldBounds() const {
    const Vec2 s = size();
    const Affine::Extent e = worldTransform().extentOf({0, 0, s.x, s.y});
    return {e.min.x, e.min.y, e.max.x - e.min.x, e.max.y - e.min.y};
}

bool Node::containsScreenPoint(Vec2 p) const {
    const Vec2 s = size();
    // The point is taken into the node's own space, so a turned node is tested by its real
    // rectangle, not its bounding box. Left and top edges count as inside, right and bottom do
    // not.
    const Vec2 l = worldTransform().inverse().apply(p);
    return l.x >= 0 && l.y >= 0 && l.x < s.x && l.y < s.y;
}

}  // namespace grove
