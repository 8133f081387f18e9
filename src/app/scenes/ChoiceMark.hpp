#pragma once
// The one mark of the chosen option in every option window: a ring that follows the rounded
// shape of what it marks (swatch, picture, card or row), in a colour picked against what lies
// under it and edged in an outline that sets it off, with a check badge. The mark is built inside the
// option's SwitchOnBtn, which covers what it marks.
#include "engine/Geometry.hpp"

namespace grove {

class Node;

struct MarkColours {
    Color ring;     // the ring and the badge
    Color outline;  // either side of the ring, and the check
};

// The colours of a mark over `under`: an amber ring where amber stands out from it, else a
// ring of the light ink where that does, each edged in the dark of the night; else (a light
// swatch) a dark ring edged in the light ink.
MarkColours markColoursFor(Color under);

// Where the badge sits: inside the top-right corner (swatches, pictures, cards), or at the
// right end, centred (list rows).
enum class BadgeAt { TopRight, RightEnd };

// Builds the mark in `on` over its whole rectangle, its corners rounded by `radius` (the
// radius of what it marks) and coloured against `under`. `badgeInset` moves a right-end badge
// in from the right edge (past a preview button).
void buildChoiceMark(Node* on, float radius, Color under, BadgeAt at = BadgeAt::TopRight, float badgeInset = 0);

}  // namespace grove
