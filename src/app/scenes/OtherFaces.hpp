#pragma once
#include <string>

#include "engine/Node.hpp"

namespace grove {

// The simple digital face: large hours and minutes with a separator.
Node* buildSimpleNumFace(Node* parent, const std::string& name);
// An analog face from the pictures dialN/hourN/minuteN/secondN.svg (N = 1 or 2).
Node* buildAnalogFace(Node* parent, const std::string& name, int design);

}  // namespace grove
