#pragma once
// A screen that draws nothing: it keeps the display list of each frame and the damage between
// successive lists, so tests read what is shown as rectangles and texts instead of pixels.
// An item's damage here is the screen box of its node's rectangle (a backend that rasterises
// also counts ink that reaches past it).
#include <string>
#include <vector>

#include "engine/DisplayList.hpp"

namespace grove {

class Component;
class Scene;

class RecordingRenderer {
public:
    RecordingRenderer(int w, int h) : screen_{0, 0, w, h} {}

    // Records the scene's list as a frame would draw it and returns the damage since the frame
    // before (the whole screen the first time).
    const std::vector<IRect>& render(const Scene& scene);

    const DisplayList& list() const { return lists_[current_]; }
    const std::vector<IRect>& damage() const { return damage_; }

    // The item that a component described in the last frame; nullptr when it drew nothing.
    const DisplayItem* itemOf(const Component& c) const;
    // The texts of the last frame, in draw order.
    std::vector<std::string> texts() const;

private:
    IRect screen_;
    DisplayList lists_[2];
    int current_ = 0;
    bool first_ = true;
    std::vector<IRect> damage_;
};

}  // namespace grove
