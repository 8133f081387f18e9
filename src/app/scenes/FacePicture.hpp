#pragma once
// A still picture of a clock face, made by the face's own builder: the same cards, digits,
// dial and hands as the face on the main screen, laid out as on a landscape screen, scaled into
// the picture's rectangle and stopped at 09:41:27. Its controllers never run, so it neither
// follows the clock nor reads the settings; who shows it may dress its digits and panels.
#include <vector>

#include "engine/Geometry.hpp"

namespace grove {

class Image;
class Label;
class Node;

struct FacePicture {
    Node* node = nullptr;
    Node* face = nullptr;          // the face as its builder made it
    std::vector<Label*> digits;    // the labels the font and digit colour reach on the real face
    std::vector<Image*> panels;    // the flip cards' time-background panels (faces 0 and 1)
};

// Builds the picture of face `id` (0 to 6, as ClockStyleId) to fill `parent`.
FacePicture buildFacePicture(Node* parent, int id);

}  // namespace grove
