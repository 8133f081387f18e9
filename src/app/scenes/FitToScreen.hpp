#pragma once
// Scales its node for the screen, like the windows: by the screen's shorter side (units are
// pixels on a 1080-pixel-high screen), and further down when a block of `design` units would not
// fit with a margin around it. Checked every frame, so a resize or a turn re-fits it.
#include "engine/Component.hpp"
#include "engine/Geometry.hpp"

namespace grove {

class FitToScreen : public Component {
public:
    FitToScreen() = default;
    explicit FitToScreen(Vec2 design) : design_(design) {}

    void awake() override { fit(); }
    void update() override { fit(); }

private:
    void fit();
    Vec2 design_{0, 0};  // the block's size in units; 0: scale by the screen only
    Vec2 screen_{-1, -1};
    static constexpr float Margin = 24;
};

}  // namespace grove
