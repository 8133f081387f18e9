#pragma once
// A scene chooser: when it starts it adds OnClick to the button on its own object; a tap
// loads the scene "BorvelHM".
#include "engine/Component.hpp"

namespace grove {

class ChoseScenesHM : public Component {
public:
    void start() override;
    void OnClick();
};

}  // namespace grove
