#pragma once
// What every option-list window offers the main screen: re-marking its options from the settings
// (intUI), which also runs each time the window is opened again, so the marker always shows the
// setting in use even after the look changed elsewhere.
#include "engine/Component.hpp"

namespace grove {

class OptionWindow : public Component {
public:
    virtual void intUI() = 0;
};

}  // namespace grove
