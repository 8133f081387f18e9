#pragma once
// Burn-in shift: with the setting on, the clock group wanders by up to 1.5 % of the screen's
// shorter side, a couple of pixels at a time, at most once a minute and only at a moment when
// the picture changes anyway (the minute's flip, or a night fade), so no jump is seen. It never
// leaves the screen and never reaches down over the button bar.
#include "engine/Component.hpp"
#include "engine/Geometry.hpp"

namespace grove {

class NightMode;

class ClockShift : public Component {
public:
    static constexpr float Share = 0.015f;  // of the shorter side
    static constexpr float Step = 2;        // pixels a move, each way at most

    Node* Clock = nullptr;      // the faces' group
    Node* ButtonBar = nullptr;
    NightMode* night = nullptr;

    void update() override;

    Vec2 shift() const { return shift_; }
    // How far the group may move each way from its place now, as the screen and the bar allow.
    RectF room() const;

private:
    Vec2 shift_{0, 0};
    Vec2 target_{0, 0};
    int tour_ = 0;
    long long lastMinute_ = -1;   // the wall-clock minute seen at the previous frame
    long long movedMinute_ = -1;  // the minute of the last move

    void move();
    void apply();
};

}  // namespace grove
