#pragma once
// Where a node shows on the screen, for the script driver's print-rect and the layout tests: for
// a label with text, the box its text takes as drawn (a single line: the ink of its glyphs;
// wrapped or multi-line text: its lines, at the caption font's line advance); for any other node,
// its own rectangle. In screen pixels.
#include "engine/Geometry.hpp"

namespace grove {

class Node;

RectF drawnBox(const Node& node);

}  // namespace grove
