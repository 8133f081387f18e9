#pragma once
// Components are the behaviour attached to scene nodes.
//
// Lifecycle, as the runtime drives it:
//   awake       once, when the component's node is first active in the hierarchy (for the
//               nodes shown when a scene is built: after the whole tree exists, before any start);
//   start       once, before the component's first update, in ascending startPriority() and
//               then tree order, so start-up order holds by construction (an app that needs
//               some components first gives them negative priorities);
//   update      every frame while the node is active in the hierarchy and the component enabled;
//   fixedUpdate at the fixed tick (50 Hz) under the same condition;
//   onGUI       once for every pointer event, while active;
//   onKey       a key that the focused text input did not take, offered in tree order while
//               active until one returns true;
//   onMessage   when Scene::sendMessage names this component's node;
//   onDestroy   when the node is destroyed or its scene ends, if the component had woken.
//   describe    whenever a frame's display list is made, while the node is shown.
// And the hooks by which the runtime's input and animation passes reach what a component does,
// without knowing its type:
//   pointer     onPress / onPressCancelled / onRelease / onTap on the components of the node
//               a press hit (a pointer target); onHeldPointer there too when one keepsDrag;
//   scrolling   startDragScroll / dragScroll on the nearest scroll container above a dragged
//               press, onWheel from the node under the wheel outwards;
//   text focus  onFocusedText / onFocusedKey / loseFocus on the node that has the focus
//               (Scene::focus);
//   animation   advanceAnimation every frame after the updates, while its node is shown.
// An exception thrown from any of these ends that one call only: the runtime logs it as an
// error and goes on.
#include <memory>
#include <string>
#include <string_view>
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

class Component {
public:
    virtual ~Component() = default;

    Node* node() const { return node_; }
    Scene* scene() const;
    Services& services() const;

    // Lower starts first; equal priorities start in tree order.
    virtual int startPriority() const { return 0; }
    virtual void awake() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void onGUI(const PointerEvent&) {}
    virtual bool onKey(Key) { return false; }
    virtual void onMessage(const std::string&) {}
    virtual void onDestroy() {}
    // A child of this component's node that the component makes only when it is asked for (a
    // row of a long list that is out of view), found by name; null when it has none of that
    // name. Scene::findPath asks when a path's segment matches no node.
    virtual Node* childOnDemand(std::string_view /*name*/) { return nullptr; }
    // A copy for Node::instantiate, with references inside the copied subtree remapped.
    // Components that cannot be copied return nullptr (the copy is then made without them).
    virtual std::unique_ptr<Component> clone(const CloneMap&) const { return nullptr; }
    // What it draws, if anything: items added to the frame's list with DisplayList::add, placed
    // in its node's rectangle. Called while the node is shown, whether or not it is enabled, on
    // components that said they draw (setDraws), so a frame asks only those.
    virtual void describe(DisplayList&) const {}
    bool draws() const { return draws_; }
    // Whether its node is a pointer target: hit testing stops at the topmost such node.
    virtual bool takesPointer() const { return false; }

    // A press landed on its node.
    virtual void onPress() {}
    // The press became a scroll of a view around its node: no tap will follow.
    virtual void onPressCancelled() {}
    // The press that landed on its node ended; `cancelled` when it became a scroll.
    virtual void onRelease(bool /*cancelled*/) {}
    // ...and ended over its node, not cancelled, with the node still shown: a tap.
    virtual void onTap() {}
    // A pointer target that keeps the drags of the presses that land on it (a slider's knob):
    // no scroll container takes them over, and onHeldPointer gets the press, every move while
    // held (outside the node too) and the release, with their positions.
    virtual bool keepsDrag() const { return false; }
    virtual void onHeldPointer(const PointerEvent&) {}
    // A desktop pointer came over the node (true) or left it (false), with no button down.
    virtual void onHover(bool) {}

    // A scroll container: true when it takes over a drag that started inside it (the drag then
    // comes to dragScroll, with the pointer's vertical travel since the press).
    virtual bool startDragScroll() { return false; }
    virtual void dragScroll(float /*dy*/) {}
    // Wheel notches over its node (see WheelEvent): true when it moved, so the wheel goes no
    // further out.
    virtual bool onWheel(float /*notches*/) { return false; }

    // On the focused node: typed text, and keys (true when taken; the rest go to every
    // component's onKey).
    virtual void onFocusedText(const std::string&) {}
    virtual bool onFocusedKey(Key) { return false; }
    // A tap landed elsewhere than the focused node.
    virtual void loseFocus() {}

    // Moves its animation on by dt seconds; true while it still changes what is shown (the
    // host then keeps drawing frames instead of sleeping). Called only on components that
    // said they animate (setAnimates), so the frame does not visit every component for it.
    virtual bool advanceAnimation(double /*dt*/) { return false; }
    bool animates() const { return animates_; }

    // A component that only shows something (a clock face) rests while an opaque cover hides
    // its node (Node::setOpaqueCover): no update then. When its node is seen again, onUncovered
    // runs before that frame's updates, to show the present at once rather than catch up.
    // Animations under a cover never advance, whatever this says.
    virtual bool restsUnderCover() const { return false; }
    virtual void onUncovered() {}

    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    bool hasWoken() const { return woken_; }
    bool hasStarted() const { return started_; }

protected:
    void setAnimates() { animates_ = true; }
    // In the constructor of a component that overrides describe.
    void setDraws() { draws_ = true; }

private:
    friend class Node;
    friend class Scene;
    friend class Runtime;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool animates_ = false;
    bool draws_ = false;
    bool woken_ = false;
    bool started_ = false;
    bool covered_ = false;  // under a cover in the last frame that visited it
};

}  // namespace grove
