#pragma once
// Places a face's parts for the screen it is on: a row of cards on a wide screen, a column on a
// tall one. It arranges when its face wakes and again whenever the screen size changes, or the
// value of `key` does (what else the arrangement depends on, such as the digit font).
#include <functional>
#include <string>

#include "engine/Component.hpp"
#include "engine/Geometry.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"

namespace grove {

class FaceArranger : public Component {
public:
    std::function<void(Vec2 screen)> arrange;
    std::function<std::string()> key;

    void awake() override { check(); }
    void update() override { check(); }

private:
    void check() {
        const Vec2 s = scene()->screenSize();
        std::string k = key ? key() : std::string();
        if ((s == last_ && k == lastKey_) || !arrange) return;
        last_ = s;
        lastKey_ = std::move(k);
        arrange(s);
    }
    Vec2 last_{-1, -1};
    std::string lastKey_;
};

}  // namespace grove
