#pragma once
// A scene object: a name, a place in the tree, a shown flag, an anchored rectangle and the
// components attached to it.
//
// Layout: the rectangle is placed inside the parent's rectangle like an anchored rect. The
// anchors are fractions of the parent's size (min = left/top, max = right/bottom); the offsets are
// pixels added to the anchor points (offsetMin to the left/top edge, offsetMax to the
// right/bottom edge). Scale and rotation (degrees, positive turns counter-clockwise) apply about
// the pivot, a fraction of the node's own size.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Geometry.hpp"

namespace grove {

class Scene;

class Node {
public:
    explicit Node(std::string name);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& name() const { return name_; }
    // A new name changes what paths reach, so it counts as a change of the tree's shape.
    void setName(std::string name);
    Node* parent() const { return parent_; }
    Scene* scene() const { return scene_; }

    // Children in order; drawn first to last, so later children lie on top.
    size_t childCount() const { return children_.size(); }
    Node* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    std::vector<Node*> children() const;
    Node* addChild(std::unique_ptr<Node> child);
    Node* createChild(std::string name);
    // Moves this node after its siblings, so it draws above them and is hit first.
    void setAsLastSibling();
    // Removes every child from this node. The removed nodes are destroyed once the current
    // frame's work is done, so a handler that is running on one of them may finish.
    void detachChildren();
    // Removes this node from its parent and destroys it at the end of the frame.
    void destroy();
    // Copies `source` (its subtree and copyable components) as the last child of `parent`.
    static Node* instantiate(const Node& source, Node* parent);

    // Shown flags.
    void setActive(bool active);
    bool activeSelf() const { return active_; }
    // Shown itself and all its ancestors. Kept from call to call while the scene's shape is
    // unchanged: per frame it is asked of every shown component, mostly the same answer.
    bool activeInHierarchy() const;

    // First descendant (depth-first, pre-order, this node excluded) with the name. Each call
    // adds one to nameLookups().
    Node* find(std::string_view name) const;
    // Child path below this node: "A/B" is the direct child A's direct child B.
    Node* childByPath(std::string_view path) const;
    // "Scene/Path/Of/Names" from the root, for messages.
    std::string path() const;

    // Components.
    template <class T, class... Args>
    T* add(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Whether the k-th component may draw (Component::draws): read here, the frame's list
    // passes over the others without touching them.
    bool componentDraws(size_t k) const {
        return k < 32 ? (drawing_ >> k & 1u) != 0 : components_[k]->draws();
    }
    bool anyDraws() const { return drawing_ != 0 || components_.size() > 32; }
    void attach(std::unique_ptr<Component> component);

    // Layout.
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 offsetMin() const { return offsetMin_; }
    Vec2 offsetMax() const { return offsetMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 scale() const { return scale_; }
    float rotation() const { return rotation_; }
    void setAnchors(float minX, float minY, float maxX, float maxY);
    void setOffsets(float left, float top, float right, float bottom);  // offsetMin, offsetMax
    void setOffsetMin(Vec2 v);
    void setOffsetMax(Vec2 v);
    void setPivot(float x, float y);
    void setScale(float sx, float sy);
    void setRotation(float degrees);
    void setWorldRotation(float degrees);
    float worldRotation() const;
    // Shorthands: fill the parent less an inset; a fixed rectangle from the parent's top-left.
    void fill(float inset = 0);
    void setRect(float x, float y, float w, float h);

    // Children are cut to this node's rectangle when set.
    bool clipChildren() const { return clip_; }
    void setClipChildren(bool clip);
    // A pointer target that swallows presses although it has no button (window panels, masks).
    bool blocksPointer() const { return blocksPointer_; }
    void setBlocksPointer(bool b) { blocksPointer_ = b; }
    // Its own drawing paints its whole rectangle opaque (a window's panel). While it is shown
    // and its rectangle holds the whole screen, nothing drawn before it can be seen: the runtime
    // then draws none of that and rests what only shows something there (Runtime::cover).
    bool opaqueCover() const { return opaqueCover_; }
    void setOpaqueCover(bool c);

    // Size of the rectangle in its own (unscaled) space, and the transform from that space
    // (origin at the rectangle's top-left) to the screen.
    Vec2 size() const;
    Affine worldTransform() const;
    // Screen-space bounding box of the (transformed) rectangle.
    RectF worldBounds() const;
    bool containsScreenPoint(Vec2 p) const;

    // Marks the scene as needing a redraw, and this node and its ancestors as changed since the
    // last display list; every visual setter calls it.
    void markDirty() const;

    // The transform from this node's own space to its parent's, given the parent's size.
    Affine localTransform(Vec2 parentSize) const;
    // This node's unscaled size inside a parent of the given size.
    Vec2 sizeIn(Vec2 parentSize) const {
        return {anchorMax_.x * parentSize.x + offsetMax_.x - (anchorMin_.x * parentSize.x + offsetMin_.x),
                anchorMax_.y * parentSize.y + offsetMax_.y - (anchorMin_.y * parentSize.y + offsetMin_.y)};
    }

    // Searches by name (find, and so Scene::find, findPath, findComponent) since the program
    // started: a plain counter that tests read to keep look-ups out of frames, words and taps.
    static unsigned long long nameLookups() { return lookups_; }

private:
    static inline unsigned long long lookups_ = 0;
    Node* findBelow(std::string_view name) const;
    friend class Scene;
    friend class DisplayList;
    void setSceneRecursive(Scene* scene);
    void onBecameActive();
    static Node* copyTree(const Node& src, CloneMap& map, std::vector<std::pair<const Node*, Node*>>& pairs);

    std::string name_;
    Node* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    uint32_t drawing_ = 0;  // bit k: components_[k] draws, for the first 32
    void noteDraws(size_t k) {
        if (k < 32 && components_[k]->draws()) drawing_ |= 1u << k;
    }
    bool active_ = true;
    Vec2 anchorMin_{0, 0}, anchorMax_{1, 1};
    Vec2 offsetMin_{0, 0}, offsetMax_{0, 0};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 scale_{1, 1};
    float rotation_ = 0;
    bool clip_ = false;
    bool blocksPointer_ = false;
    bool opaqueCover_ = false;
    // For DisplayList: its subtree's items as last listed (their first slot, how many, in which
    // of the lists' runs), and whether it or something below it changed since.
    mutable uint64_t listedIn_ = 0;
    mutable uint32_t listedFirst_ = 0, listedCount_ = 0;
    mutable bool changed_ = false, changedBelow_ = false;
    // activeInHierarchy as last found, for the scene's shape count then (while shownKnown_).
    mutable bool shownKnown_ = false;
    mutable bool shown_ = false;
    mutable unsigned long shownAt_ = 0;
};

template <class T>
T* CloneMap::component(T* c) const {
    if (!c) return nullptr;
    Node* n = node(c->node());
    if (n == c->node()) return c;
    return n ? n->get<T>() : nullptr;
}

}  // namespace grove
