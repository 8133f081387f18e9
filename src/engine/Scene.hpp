#pragma once
// A scene owns a tree of nodes under a root that is the screen, and the platform services it
// runs on. Scenes are built by named builders in a SceneRegistry; Scene::load asks the runtime to
// end this scene after the current frame and build the named one.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Node.hpp"
#include "platform/Services.hpp"

namespace grove {

class Runtime;

class Scene {
public:
    Scene(std::string name, Services& services);
    ~Scene();  // ends the scene: onDestroy of every woken component

    const std::string& name() const { return name_; }
    Services& services() const { return *services_; }
    Node* root() const { return root_.get(); }

    // First node with the name anywhere in the tree (depth-first), shown or hidden.
    Node* find(std::string_view name) const;
    // "A/B/C": the first A anywhere, then B among A's descendants, then C among B's.
    Node* findPath(std::string_view path) const;
    template <class T>
    T* findComponent(std::string_view objectName) const {
        Node* n = find(objectName);
        return n ? n->get<T>() : nullptr;
    }
    // Delivers a named message to the components of the named object; false when there is
    // no such object or no component on it.
    bool sendMessage(std::string_view objectName, const std::string& message);
    // Ends this scene after the current frame and builds the named one.
    void load(const std::string& sceneName);

    // Platform time: seconds since the app started (at the fixed tick: the tick's time), and
    // the duration of the last frame.
    // In double: a float second stops telling frames apart after days of uptime.
    double time() const { return time_; }
    double deltaTime() const { return deltaTime_; }

    // Screen size in pixels, the root's rectangle.
    Vec2 screenSize() const { return screen_; }

    // Redraw bookkeeping.
    void markDirty() { dirty_ = true; }
    bool dirty() const { return dirty_; }
    void clearDirty() { dirty_ = false; }
    // The count of changes of the tree's shape (see structure_): what is found by walking or
    // by name in the tree may be kept while it stays the same.
    unsigned long shapeCount() const { return structure_; }
    // Asks for another frame within `seconds` (an animation, a sweeping hand, a caret).
    void requestFrame(double seconds);

    // The node that receives typed text and keys (a TextInput), or nullptr.
    Node* focus() const { return focus_; }
    void setFocus(Node* n);

    // Logs an error from a failed step; the app goes on.
    void reportError(const std::string& where, const std::string& what);

private:
    friend class Component;
    friend class Node;
    friend class Runtime;
    void nodeActivated(Node* n);
    void graveyard(std::unique_ptr<Node> n);
    void forgetNode(const Node* n);

    std::string name_;
    Services* services_;
    std::unique_ptr<Node> root_;
    std::vector<std::unique_ptr<Node>> graveyard_;
    Runtime* runtime_ = nullptr;
    double time_ = 0, deltaTime_ = 0;
    Vec2 screen_{0, 0};
    bool dirty_ = true;
    double frameWithin_ = -1;  // < 0: none requested
    Node* focus_ = nullptr;
    std::string pendingLoad_;
    bool building_ = false;  // awake is deferred while the builder assembles the tree
    bool mayStart_ = true;   // a node was shown or a component added: some may wait to start
    // Counts changes of the tree's shape, which the runtime's walk, the nodes' shown flags in
    // the hierarchy and the animation players' resolved paths are kept for: a node shown,
    // hidden, added, removed, renamed or moved among its siblings, a component added, enabled
    // or disabled, a cover set.
    unsigned long structure_ = 0;
};

// Named scene builders.
class SceneRegistry {
public:
    using Builder = std::function<void(Scene&)>;
    void add(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }
    bool has(const std::string& name) const { return builders_.count(name) != 0; }
    const Builder* get(const std::string& name) const {
        auto it = builders_.find(name);
        return it == builders_.end() ? nullptr : &it->second;
    }
    std::vector<std::string> names() const;

private:
    std::map<std::string, Builder> builders_;
};

}  // namespace grove
