#pragma once
// A tap target. Bindings name a target node and an operation on one of its components, so a
// copied button (Node::instantiate) calls the copy's components, not the original's.
#include <functional>
#include <optional>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Node.hpp"

namespace grove {

class Button : public Component {
public:
    using Handler = std::function<void(Node& target, int argument)>;
    Button() { setDraws(); }  // its veil while pressed or hovered

    // Calls fn(target, argument) on every tap, in the order bound.
    void bind(Node* target, Handler fn);
    // Shorthands for an operation without arguments, or with the button's fixed int argument.
    template <class T>
    void bind(Node* target, void (T::*op)()) {
        bind(target, [op](Node& n, int) {
            if (T* c = n.get<T>()) (c->*op)();
        });
    }
    template <class T>
    void bindInt(Node* target, void (T::*op)(int)) {
        bind(target, [op](Node& n, int a) {
            if (T* c = n.get<T>()) (c->*op)(a);
        });
    }
    void setArgument(int a) { argument_ = a; }
    int argument() const { return argument_; }
    bool interactable() const { return interactable_; }
    void setInteractable(bool on);

    // Runs the bindings (the runtime calls it on a tap).
    void click();
    // Pressed look: the runtime sets it while a press that started here is held.
    bool pressed() const { return pressed_; }
    void setPressed(bool p);

    bool takesPointer() const override { return true; }
    void onPress() override { setPressed(true); }
    void onPressCancelled() override { setPressed(false); }
    void onRelease(bool) override { setPressed(false); }
    void onTap() override { click(); }
    // Hover look: a desktop pointer over the button with no button down.
    bool hovered() const { return hovered_; }
    void onHover(bool on) override;
    // While held or hovered, a soft veil over the button's shape (its image's rounded corners),
    // brighter when held, drawn under the button's children.
    void describe(DisplayList& out) const override;
    static constexpr Color PressedVeil{1, 1, 1, 0.22f};
    static constexpr Color HoverVeil{1, 1, 1, 0.09f};
    std::unique_ptr<Component> clone(const CloneMap& map) const override;

private:
    struct Binding {
        Node* target;
        Handler fn;
    };
    std::vector<Binding> bindings_;
    int argument_ = 0;
    bool interactable_ = true;
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace grove
