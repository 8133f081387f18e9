/*
 * Plays named clips by sampling their keyframe tracks and writing the values to nodes below the
 * player's own. play selects a clip and rewinds it, advance moves the time, and apply samples each
 * track and sets its target. Targets are resolved once and reused until the clip or scene changes.
 * current_ points into clips_, so whatever moves the clips must also renew that pointer.
 */
#include "engine/AnimationPlayer.hpp"

#include <algorithm>

#include "engine/Image.hpp"
#include "engine/Label.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"

namespace grove {

namespace {
float ease(Keyframe::Ease e, float u) {
    switch (e) {
    case Keyframe::Ease::Linear: return u;
    case Keyframe::Ease::Smooth: return u * u * (3 - 2 * u);
    case Keyframe::Ease::In: return u * u;
    case Keyframe::Ease::Out: return 1 - (1 - u) * (1 - u);
    }
    return u;
}
}  // namespace

// Needs keys in ascending time and holds the end values outside their range. The easing comes from
// the later key of a pair: from value 0 at time 0 to 10 at time 2, t = 0.5 gives u = 0.25, hence
// 2.5 with Linear and 1.5625 with Smooth.
float AnimTrack::valueAt(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const Keyframe& a = keys[i - 1];
            const Keyframe& b = keys[i];
            const float span = b.time - a.time;
            const float u = span > 0 ? (t - a.time) / span : 1.0f;
            return a.value + (b.value - a.value) * ease(b.ease, u);
        }
    }
    return keys.back().value;
}

void AnimationPlayer::addClip(AnimClip clip) {
    resolvedFor_ = nullptr;  // the clips may move
    const std::string keep = current_ ? current_->name : std::string();
    clips_.push_back(std::move(clip));
    if (!keep.empty()) current_ = this->clip(keep);  // the vector may have moved
}

// The first match wins, so a later clip with the same name is not found. The pointer lasts only
// until clips_ reallocates.
const AnimClip* AnimationPlayer::clip(const std::string& name) const {
    for (auto& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

void AnimationPlayer::play(const std::string& state) {
    const AnimClip* c = clip(state);
    // An unknown state is reported and whatever was playing continues.
    if (!c) {
        if (scene()) scene()->reportError(node()->name() + " play", "no animation state '" + state + "'");
        return;
    }
    current_ = c;
    state_ = state;
    time_ = 0;
    // Makes the next advance apply time 0 without adding dt, so the opening pose is not skipped.
    fresh_ = true;
    if (scene()) scene()->requestFrame(0);
}

double AnimationPlayer::normalizedTime() const {
    // With no clip, or one without length, the result starts at 1, so it reads as finished at
    // once.
    if (!current_ || current_->length <= 0) return 1.0 + time_;
    return time_ / current_->length;
}

bool AnimationPlayer::playing() const {
    if (!current_) return false;
    if (current_->loop) return true;
    // One frame past the end still has to apply the final keys.
    return fresh_ || time_ < current_->length + 1e-6f;
}

void AnimationPlayer::advance(double dt) {
    if (!current_) {
        time_ += dt;
        return;
    }
    // Read before the time moves, so the step that crosses the end is still applied. At length 1,
    // going from 0.95 to 1.05 applies the pose at 1; the next step applies nothing.
    const bool wasPlaying = playing();
    if (fresh_)
        fresh_ = false;
    else
        time_ += dt;
    if (wasPlaying) apply();
}

void AnimationPlayer::finish() {
    // Loops have no final pose, and a clip already at its end is left alone.
    if (!current_ || current_->loop || time_ >= current_->length) return;
    time_ = current_->length;
    fresh_ = false;
    apply();
}

void AnimationPlayer::resolveTargets() {
    const Scene* s = scene();
    if (resolvedFor_ == current_ && s && resolvedIn_ == s && resolvedAt_ == s->shapeCount()) return;
    targets_.resize(current_->tracks.size());
    for (size_t k = 0; k < targets_.size(); ++k) {
        const AnimTrack& track = current_->tracks[k];
        Target& to = targets_[k];
        // An empty path means the player's own node; a path that leads nowhere gives null, and
        // apply skips that track.
        to.node = track.path.empty() ? node() : node()->childByPath(track.path);
        to.image = to.node && track.property == AnimProperty::Alpha ? to.node->get<Image>() : nullptr;
        to.label = to.node && track.property == AnimProperty::Alpha ? to.node->get<Label>() : nullptr;
    }
    // Without a scene nothing counts the changes: found anew each time.
    resolvedFor_ = s ? current_ : nullptr;
    resolvedIn_ = s;
    resolvedAt_ = s ? s->shapeCount() : 0;
}

void AnimationPlayer::apply() {
    double at = time_;
    // Only the sampling time wraps: in a loop of length 2, time 5 samples at 1 while time_ keeps
    // growing.
    if (current_->loop && current_->length > 0) at = std::fmod(at, double(current_->length));
    const float t = float(std::min(at, double(current_->length)));
    resolveTargets();
    for (size_t k = 0; k < current_->tracks.size(); ++k) {
        const AnimTrack& track = current_->tracks[k];
        Node* target = targets_[k].node;
        if (!target) continue;
        const float v = track.valueAt(t);
        switch (track.property) {
        case AnimProperty::ScaleX: target->setScale(v, target->scale().y); break;
        case AnimProperty::ScaleY: target->setScale(target->scale().x, v); break;
        case AnimProperty::Rotation: target->setRotation(v); break;
        case AnimProperty::OffsetX: {
            // The width is taken before either edge moves, so the node shifts without resizing:
            // edges 10 and 110 with v = 30 become 30 and 130.
            const float w = target->offsetMax().x - target->offsetMin().x;
            target->setOffsetMin({v, target->offsetMin().y});
            target->setOffsetMax({v + w, target->offsetMax().y});
            break;
        }
        case AnimProperty::OffsetY: {
            const float h = target->offsetMax().y - target->offsetMin().y;
            target->setOffsetMin({target->offsetMin().x, v});
            target->setOffsetMax({target->offsetMax().x, v + h});
            break;
        }
        case AnimProperty::Alpha:
            if (Image* im = targets_[k].image) {
                Color c = im->color();
                c.a = v;
                im->setColor(c);
            }
            if (Label* l = targets_[k].label) {
                Color c = l->color();
                c.a = v;
                l->setColor(c);
            }
            break;
        // Interpolated values switch at the midpoint, since a node is either active or not.
        case AnimProperty::Active: target->setActive(v >= 0.5f); break;
        }
    }
}

std::unique_ptr<Component> AnimationPlayer::clone(const CloneMap&) const {
    auto p = std::make_unique<AnimationPlayer>();
    // Only the clips are copied. current_ and the targets point into the original, so the copy
    // starts with nothing playing.
    p->clips_ = clips_;
    return p;
}

}  // namespace grove
