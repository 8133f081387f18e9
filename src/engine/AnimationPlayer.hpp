#pragma once
// Keyframed clips on the properties of nodes below the player's node. A player is always in one
// named state; play(name) restarts that state's clip from time 0. normalizedTime() is the time
// into the clip divided by its length: 1 when it has played once through, and beyond 1 once a
// clip that does not loop has ended. The initial state "Idle" has no clip and counts as ended.
#include <string>
#include <vector>

#include "engine/Component.hpp"

namespace grove {

class Image;
class Label;

enum class AnimProperty {
    ScaleX,
    ScaleY,
    Rotation,
    OffsetX,   // moves both horizontal edges: offsetMin.x and offsetMax.x keep their distance
    OffsetY,
    Alpha,     // the alpha of the node's Image and Label colours
    Active,    // shown when the value is 0.5 or more
};

struct Keyframe {
    float time;   // seconds into the clip
    float value;
    // Easing into this key from the previous one: linear, or smooth (ease in and out), or
    // ease in (slow start, like a falling card), or ease out.
    enum class Ease { Linear, Smooth, In, Out } ease = Ease::Linear;
};

struct AnimTrack {
    std::string path;  // child path below the player's node; empty for the node itself
    AnimProperty property;
    std::vector<Keyframe> keys;  // in time order
    float valueAt(float t) const;
};

struct AnimClip {
    std::string name;
    float length = 0;  // seconds
    bool loop = false;
    std::vector<AnimTrack> tracks;
};

class AnimationPlayer : public Component {
public:
    AnimationPlayer() { setAnimates(); }
    static constexpr const char* InitialState = "Idle";

    void addClip(AnimClip clip);
    const AnimClip* clip(const std::string& name) const;
    // Restarts the named state from its beginning; an unknown name logs an error and is ignored.
    void play(const std::string& state);
    const std::string& state() const { return state_; }
    double normalizedTime() const;
    // True while the current clip still changes what is shown.
    bool playing() const;
    // Advances the clip by dt seconds and applies it (the runtime calls it each frame after the
    // updates, for players whose node is active).
    void advance(double dt);
    // Jumps a clip that does not loop to its end and applies its last keys there.
    void finish();
    bool advanceAnimation(double dt) override {
        advance(dt);
        return playing();
    }

    std::unique_ptr<Component> clone(const CloneMap&) const override;

private:
    void apply();
    // The nodes the current clip's tracks drive (nullptr: no such path), with the picture and
    // label an alpha track tints, found once per clip and again only when the tree's shape
    // changed (a node added, removed, renamed or moved, a component added).
    struct Target {
        Node* node = nullptr;
        Image* image = nullptr;
        Label* label = nullptr;
    };
    void resolveTargets();
    std::vector<Target> targets_;
    const AnimClip* resolvedFor_ = nullptr;
    const Scene* resolvedIn_ = nullptr;
    unsigned long resolvedAt_ = 0;
    std::vector<AnimClip> clips_;
    std::string state_ = InitialState;
    const AnimClip* current_ = nullptr;
    double time_ = 0;  // double: a looping clip or the idle state runs as long as the app
    bool fresh_ = false;  // played this frame: shown at time 0 before it advances
};

}  // namespace grove
