#pragma once
// Anti-aliased shapes in a colour (its alpha left to the drawing) on transparent pixels, drawn
// by cairo into 32-bit ARGB surfaces with premultiplied alpha.
#include "engine/Geometry.hpp"

struct SDL_Surface;

namespace grove {

// A disc of diameter 2*radius: its quarters are the corners of rounded rectangles.
SDL_Surface* discSurface(int radius, Color ink);
// A w x h rectangle with corners rounded by `radius` pixels.
SDL_Surface* roundedRectSurface(int w, int h, float radius, Color ink);

}  // namespace grove
