#pragma once
// Places a face's parts for the screen it is on: a row of cards on a wide screen, a column on a
// tall one. It arranges when its face wakes and again whenever the screen size changes.
#include <functional>

#include "engine/Component.hpp"
#include "engine/Geometry.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"

namespace grove {

class FaceArranger : public Component {
public:
    std::function<void(Vec2 screen)> arrange;

    void awake() override { check(); }
    void update() override { check(); }

private:
    void check() {
        const Vec2 s = scene()->screenSize();
        if (s == last_ || !arrange) return;
        last_ = s;
        arrange(s);
    }
    Vec2 last_{-1, -1};
};

}  // namespace grove
