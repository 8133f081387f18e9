#pragma once
// Places a face's parts for the screen it is on: a row of cards on a wide screen, a column on a
// tall one, in the room the main screen's bottom parts leave (mainRegions). It arranges when its
// face wakes and again whenever the screen size changes, the focus-timer or saying area is shown
// or hidden, or the value of `key` does (what else the arrangement depends on, such as the digit font).
// An area hidden only for the night still takes its room (`takesRoom`), so the faces do not grow
// when night hides the extras and shrink again on each wake.
#include <functional>
#include <string>

#include "app/scenes/MainRegions.hpp"
#include "engine/Component.hpp"
#include "engine/Geometry.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"

namespace grove {

class FaceArranger : public Component {
public:
    std::function<void(const MainRegions& regions)> arrange;
    std::function<const std::string&()> key;  // read every frame: a reference, not a copy
    // Whether an area takes room from the faces; by default, whether it is shown.
    std::function<bool(const Node* area)> takesRoom;

    // The saying and focus-timer areas, handed by the scene layout; found by name on first use
    // when not.
    void setAreas(const Node* sayingArea, const Node* focusArea) {
        sayingArea_ = sayingArea;
        focusArea_ = focusArea;
    }

    void awake() override { check(); }
    void update() override { check(); }

private:
    void check() {
        const Vec2 s = scene()->screenSize();
        const bool saying = shown(sayingArea_, "AphorismWin"), focus = shown(focusArea_, "AlarmWin");
        static const std::string none;
        const std::string& k = key ? key() : none;
        if ((s == last_ && saying == saying_ && focus == focus_ && k == lastKey_) || !arrange) return;
        last_ = s;
        saying_ = saying;
        focus_ = focus;
        lastKey_ = k;
        MainRegions r = mainRegions(s, saying, focus);
        arrange(r);
    }
    // Found once: the areas live as long as the scene.
    bool shown(const Node*& area, const char* name) {
        if (!area) area = scene()->find(name);
        if (!area) return false;
        return takesRoom ? takesRoom(area) : area->activeSelf();
    }
    const Node* sayingArea_ = nullptr;
    const Node* focusArea_ = nullptr;
    Vec2 last_{-1, -1};
    bool saying_ = false, focus_ = false;
    std::string lastKey_;
};

}  // namespace grove
