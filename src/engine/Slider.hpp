#pragma once
// A horizontal slider: a track, its filled part up to the value, and a round knob, for a value
// from 0 to 1. A press on it puts the knob under the pointer, a drag moves it (held, the pointer
// may leave the slider, and no scroll view around it takes the drag), and the mouse wheel steps
// it. Its node's rectangle is the tap area; the track runs across it at its middle, inset by the
// knob's radius at both ends so the knob stays inside.
#include <functional>

#include "engine/Component.hpp"
#include "engine/Geometry.hpp"

namespace grove {

class Image;
class Node;

class Slider : public Component {
public:
    struct Colours {
        Color track, fill, knob, knobEdge;
    };
    // Makes the slider's parts under `n` and the slider on it.
    static Slider* build(Node* n, const Colours& colours, float trackHeight = 12, float knobRadius = 22);

    float value() const { return value_; }
    // Sets the value without telling anyone (clamped, snapped), as the owner's data changed.
    void setValue(float v);
    bool held() const { return held_; }

    // Values are snapped to this many equal steps (0: no snapping); a wheel notch moves wheelStep.
    int steps = 100;
    float wheelStep = 0.05f;
    // Called as the value changes (press, drag, wheel), and when a gesture ends: the release of
    // a press, or a wheel notch, each with the value then.
    std::function<void(float)> onChange;
    std::function<void(float)> onCommit;

    // The value a pointer at screen x stands for.
    float valueAt(float screenX) const;

    bool takesPointer() const override { return true; }
    bool keepsDrag() const override { return true; }
    void onHeldPointer(const PointerEvent& e) override;
    bool onWheel(float notches) override;
    std::unique_ptr<Component> clone(const CloneMap& map) const override;

private:
    float snapped(float v) const;
    void place();
    void moveTo(float v);
    Node* track_ = nullptr;
    Node* fill_ = nullptr;
    Node* knob_ = nullptr;
    float radius_ = 22;
    float value_ = 0;
    float wheelRest_ = 0;  // touchpad fractions of a step not yet taken
    bool held_ = false;
};

}  // namespace grove
