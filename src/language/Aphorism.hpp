#pragma once
// The aphorism area: a random saying in the display language, drawn again every 60 seconds while
// the area is shown and at every main-screen refresh. The sayings are text resources, one per
// line after a first line that is never drawn; a line's saying is its text before the first comma.
// Lines end at LF, CR LF or CR; a blank saying is never drawn, and a long one is cut.
#include "engine/Component.hpp"

namespace grove {

class Label;
class ModelManager;

class Aphorism : public Component {
public:
    ModelManager* modelManager = nullptr;
    Label* aphorism = nullptr;
    // The most characters a saying shows: far more than any real one.
    static constexpr size_t MaxSayingChars = 500;

    float timer = 60;  // seconds to the next timed draw; runs only while the area is shown

    void start() override { intAphorism(); }
    void update() override;
    // Draws one saying and shows it; with no saying (or no resource) nothing changes.
    void intAphorism();
};

}  // namespace grove
