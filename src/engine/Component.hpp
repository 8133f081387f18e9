#pragma once
// Components are the behaviour attached to scene nodes.
//
// Lifecycle, as the runtime drives it:
//   awake       once, when the component's node is first active in the hierarchy (for the
//               nodes shown when a scene is built: after the whole tree exists, before any start);
//   start       once, before the component's first update, in ascending startPriority() and
//               then tree order, so start-up order holds by construction;
//   update      every frame while the node is active in the hierarchy and the component enabled;
//   fixedUpdate at the fixed tick (50 Hz) under the same condition;
//   onGUI       once for every pointer event, while active;
//   onKey       a key that the focused text input did not take, offered in tree order while
//               active until one returns true;
//   onMessage   when Scene::sendMessage names this component's node;
//   onDestroy   when the node is destroyed or its scene ends, if the component had woken.
//   describe    whenever a frame's display list is made, while the node is shown.
// An exception thrown from any of these ends that one call only: the runtime logs it as an
// error and goes on.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/Input.hpp"

namespace grove {

class DisplayList;
class Node;
class Scene;
struct Services;

// Old node to new node while a subtree is copied; references outside the copy stay as they are.
class CloneMap {
public:
    void add(const Node* from, Node* to) { map_[from] = to; }
    Node* node(Node* n) const {
        auto it = map_.find(n);
        return it == map_.end() ? n : it->second;
    }
    template <class T>
    T* component(T* c) const;  // defined in Node.hpp

private:
    std::unordered_map<const Node*, Node*> map_;
};

namespace StartPriority {
constexpr int Store = 0;       // the settings store loads first
constexpr int Language = 10;   // then the language choice and the background picture binding
constexpr int Screen = 20;     // then the main-screen controller applies everything
constexpr int Default = 100;   // everything else
}  // namespace StartPriority

class Component {
public:
    virtual ~Component() = default;

    Node* node() const { return node_; }
    Scene* scene() const;
    Services& services() const;

    virtual int startPriority() const { return StartPriority::Default; }
    virtual void awake() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void onGUI(const PointerEvent&) {}
    virtual bool onKey(Key) { return false; }
    virtual void onMessage(const std::string&) {}
    virtual void onDestroy() {}
    // A copy for Node::instantiate, with references inside the copied subtree remapped.
    // Components that cannot be copied return nullptr (the copy is then made without them).
    virtual std::unique_ptr<Component> clone(const CloneMap&) const { return nullptr; }
    // What it draws, if anything: items added to the frame's list with DisplayList::add, placed
    // in its node's rectangle. Called while the node is shown, whether or not it is enabled.
    virtual void describe(DisplayList&) const {}
    // Whether its node is a pointer target: hit testing stops at the topmost such node.
    virtual bool takesPointer() const { return false; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }
    bool hasWoken() const { return woken_; }
    bool hasStarted() const { return started_; }

private:
    friend class Node;
    friend class Scene;
    friend class Runtime;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool woken_ = false;
    bool started_ = false;
};

}  // namespace grove
