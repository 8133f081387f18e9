#pragma once
// A host that draws nothing: it keeps the display list of each frame and the damage between
// successive lists, so tests read what is shown as rectangles and texts instead of pixels.
// An item's damage here is the screen box of its node's rectangle (a backend that rasterises
// also counts ink that reaches past it). It has no input of its own: tests queue it on the
// runtime directly.
#include <string>
#include <vector>

#include "engine/DisplayList.hpp"
#include "engine/Host.hpp"

namespace grove {

class Component;

class RecordingHost : public Host {
public:
    RecordingHost(int w, int h) : screen_{0, 0, w, h} {}

    int width() const override { return screen_.w; }
    int height() const override { return screen_.h; }
    bool pollEvents(Runtime& rt) override;
    bool waitEvents(Runtime& rt, double) override { return pollEvents(rt); }
    // Quit ends the app; the other keys mean nothing to a screen without a window.
    bool keysLeftOver(Runtime& rt) override;
    void setTextInput(bool on) override { textInput_ = on; }
    // Keeps the list and returns the damage since the list before (the whole screen the first time).
    const std::vector<IRect>& render(const DisplayList& list) override;
    void present() override { ++frames_; }

    const DisplayList& list() const { return lists_[current_]; }
    const std::vector<IRect>& damage() const { return damage_; }
    bool textInput() const { return textInput_; }
    long framesPresented() const { return frames_; }

    // The item that a component described in the last frame; nullptr when it drew nothing.
    const DisplayItem* itemOf(const Component& c) const;
    // The texts of the last frame, in draw order.
    std::vector<std::string> texts() const;

private:
    IRect screen_;
    DisplayList lists_[2];
    int current_ = 0;
    bool first_ = true;
    bool sizeReported_ = false;
    bool textInput_ = false;
    long frames_ = 0;
    std::vector<IRect> damage_;
};

}  // namespace grove
