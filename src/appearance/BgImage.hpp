#pragma once
// The background pictures: one object each, at most one shown.
#include <vector>

#include "engine/Component.hpp"
#include "settings/StartPriority.hpp"
#include "engine/Geometry.hpp"

namespace grove {

class ModelManager;
class Node;

class BgImage : public Component {
public:
    std::vector<Node*> bgImage;
    // Each picture's mean colour, the colour text drawn over it is read against.
    std::vector<Color> tone;
    ModelManager* modelManager = nullptr;

    int startPriority() const override { return StartPriority::Language; }
    void start() override;
    void ShowBgImage();

private:
    bool reported_ = false;
};

}  // namespace grove
