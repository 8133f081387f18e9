/*
 * Keeps a value from 0 to 1 and shows it by anchoring the fill and knob to that fraction of the
 * track. Pointer and wheel input goes through moveTo, which snaps, places the parts and calls
 * onChange only on a real change; setValue does the same silently. onCommit follows when a held
 * press is released or a wheel turn has changed the value.
 */
#include "engine/Slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Image.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"

namespace grove {

Slider* Slider::build(Node* n, const Colours& colours, float trackHeight, float knobRadius) {
    Node* track = n->createChild("Track");
    track->setAnchors(0, 0.5f, 1, 0.5f);
    track->setOffsets(knobRadius, -trackHeight / 2, -knobRadius, trackHeight / 2);
    track->add<Image>(colours.track)->setCornerRadius(trackHeight / 2);
    Node* fill = track->createChild("Fill");
    fill->add<Image>(colours.fill)->setCornerRadius(trackHeight / 2);
    // The knob: its edge, then its face inset within it, so it shows over the fill and the track.
    Node* knob = track->createChild("Knob");
    knob->add<Image>(colours.knobEdge)->setCornerRadius(knobRadius);
    Node* face = knob->createChild("Face");
    face->fill(3);
    face->add<Image>(colours.knob)->setCornerRadius(knobRadius - 3);
    auto* s = n->add<Slider>();
    s->track_ = track;
    s->fill_ = fill;
    s->knob_ = knob;
    s->radius_ = knobRadius;
    s->place();
    return s;
}

// With 100 steps, 0.437 becomes 0.44.
float Slider::snapped(float v) const {
    v = std::clamp(v, 0.0f, 1.0f);
    return steps > 0 ? std::round(v * float(steps)) / float(steps) : v;
}

void Slider::place() {
    if (fill_) {
        fill_->setAnchors(0, 0, value_, 1);
        fill_->setOffsets(0, 0, 0, 0);
    }
    if (knob_) {
        knob_->setAnchors(value_, 0.5f, value_, 0.5f);
        knob_->setOffsets(-radius_, -radius_, radius_, radius_);
    }
}

void Slider::setValue(float v) {
    const float s = snapped(v);
    if (s == value_) return;
    value_ = s;
    place();
}

void Slider::moveTo(float v) {
    const float before = value_;
    setValue(v);
    if (value_ != before && onChange) onChange(value_);
}

float Slider::valueAt(float screenX) const {
    const RectF b = (track_ ? track_ : node())->worldBounds();
    // A track without width has no position to divide by, so the value stays.
    if (b.w <= 0) return value_;
    return std::clamp((screenX - b.x) / b.w, 0.0f, 1.0f);
}

void Slider::onHeldPointer(const PointerEvent& e) {
    switch (e.type) {
    case PointerEvent::Type::Press:
        held_ = true;
        moveTo(valueAt(e.position.x));
        break;
    case PointerEvent::Type::Drag:
        if (held_) moveTo(valueAt(e.position.x));
        break;
    case PointerEvent::Type::Release:
        // A release without a press here commits nothing. held_ is cleared before onCommit, so the
        // callback already sees the slider as let go.
        if (!held_) break;
        moveTo(valueAt(e.position.x));
        held_ = false;
        if (onCommit) onCommit(value_);
        break;
    }
}

// Positive notches scroll towards the end of a list, the wheel turned down: the value goes down.
bool Slider::onWheel(float notches) {
    // While held, the wheel is taken but moves nothing, leaving the pointer in charge.
    if (held_ || notches == 0) return held_;
    const float before = value_;
    const float unit = steps > 0 ? 1.0f / float(steps) : 0.0f;
    float want = value_ - notches * wheelStep + wheelRest_;
    if (unit > 0) {
        const float s = snapped(want);
        // Keeps what snapping dropped, so small turns add up. With 100 steps and wheelStep 0.05, a
        // turn of 0.06 from 0.50 wants 0.497, snaps back to 0.50 and leaves -0.003; the next wants
        // 0.494 and reaches 0.49. At either end the rest is dropped, so turning back is not
        // delayed.
        wheelRest_ = (want > 0 && want < 1) ? want - s : 0.0f;
        if (std::fabs(wheelRest_) < 1e-6f) wheelRest_ = 0;
        want = s;
    }
    moveTo(want);
    if (value_ == before) return false;
    if (onCommit) onCommit(value_);
    return true;
}

// The parts are looked up in the map so the copy drives its own nodes. The callbacks are not
// copied; the copy's owner sets them.
std::unique_ptr<Component> Slider::clone(const CloneMap& map) const {
    auto s = std::make_unique<Slider>();
    s->track_ = map.node(track_);
    s->fill_ = map.node(fill_);
    s->knob_ = map.node(knob_);
    s->radius_ = radius_;
    s->value_ = value_;
    s->steps = steps;
    s->wheelStep = wheelStep;
    return s;
}

}  // namespace grove
