#pragma once
// Places a cell in column `c` of `columns` equal columns across its parent, `gap` units apart,
// from `top` to `bottom` units down (with `fillHeight`, `top` and `bottom` are insets from the
// parent's top and bottom edges instead). Every column gets the same width: the gaps are shared out
// evenly instead of being taken only from the inner cells.
#include "engine/Node.hpp"

namespace grove {

inline void placeGridCell(Node* cell, int c, int columns, float gap, float top, float bottom,
                          bool fillHeight = false) {
    const float n = float(columns);
    cell->setAnchors(float(c) / n, 0, float(c + 1) / n, fillHeight ? 1.0f : 0.0f);
    cell->setOffsets(gap * float(c) / n, top, gap * float(c + 1) / n - gap, bottom);
}

}  // namespace grove
