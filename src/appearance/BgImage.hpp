#pragma once
// The background pictures: one object each, at most one shown.
#include <vector>

#include "engine/Component.hpp"

namespace grove {

class ModelManager;
class Node;

class BgImage : public Component {
public:
    std::vector<Node*> bgImage;
    ModelManager* modelManager = nullptr;

    int startPriority() const override { return StartPriority::Language; }
    void start() override;
    void ShowBgImage();

private:
    bool reported_ = false;
};

}  // namespace grove
