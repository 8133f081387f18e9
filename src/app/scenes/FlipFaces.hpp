#pragma once
#include <string>

#include "engine/Node.hpp"

namespace grove {

// Two looks for the flip faces: Classic (large rounded cards, the date line beneath) and Slate
// (outlined cards with an amber hinge, the date line above, smaller seconds cards).
enum class FlipDesign { Classic, Slate };

// Builds a flip face named `name` under `parent`: its cards, date line and timeManager. Faces
// without seconds still carry hidden seconds cards, which the flip controller expects.
Node* buildFlipFace(Node* parent, const std::string& name, FlipDesign design, bool withSeconds);

}  // namespace grove
