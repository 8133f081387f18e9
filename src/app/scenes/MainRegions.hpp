#pragma once
// Where the parts of the main screen go on a screen of a given size: the button bar, the
// focus-timer area and the saying along the bottom, and the room that is left for the clock
// face. Faces and the bottom parts take their places from here, so they stay apart at every
// size and in both orientations.
#include "engine/Geometry.hpp"

namespace grove {

// Pixels per unit of the screen's own size (a unit is a pixel on a 1080-pixel-high desktop
// screen): by the shorter side, raised on phone-shaped screens, which are denser and held
// closer, so that type and buttons read the same at arm's length as on a desk.
float screenUnit(Vec2 screen);

struct MainRegions {
    Vec2 screen;
    float unit = 1;        // screenUnit
    float margin = 8;      // kept clear along the screen's edges
    RectF bar;             // the four buttons' row
    float button = 80;     // side of one button, px
    float buttonStep = 104;
    RectF focus;           // the focus-timer area
    RectF saying;          // the saying's box
    float sayingSize = 30;  // its font size, px
    bool sayingInBand = false;  // beside the bar, rather than in a row of its own above it
    RectF face;            // what is left for the clock face and its date line
};

// `sayingShown` and `focusShown`: whether those areas take room (a hidden one leaves it to the face).
MainRegions mainRegions(Vec2 screen, bool sayingShown = true, bool focusShown = true);

}  // namespace grove
