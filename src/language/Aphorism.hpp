#pragma once
// The aphorism area: a random saying in the display language, drawn again every 60 seconds while
// the area is shown and at every main-screen refresh. The sayings are text resources, one per
// line after a first line that is never drawn; a line's saying is its text before the first comma.
#include "engine/Component.hpp"

namespace grove {

class Label;
class ModelManager;

class Aphorism : public Component {
public:
    ModelManager* modelManager = nullptr;
    Label* aphorism = nullptr;
    float timer = 60;  // seconds to the next timed draw; runs only while the area is shown

    void start() override { intAphorism(); }
    void update() override;
    // Draws one saying and shows it; with fewer than two lines (or no resource) nothing changes.
    void intAphorism();
};

}  // namespace grove
