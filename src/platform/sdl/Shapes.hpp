#pragma once
// White anti-aliased shapes on transparent pixels, tinted when drawn.
struct SDL_Surface;

namespace grove {

// A disc of diameter 2*radius: its quarters are the corners of rounded rectangles.
SDL_Surface* discSurface(int radius);
// A w x h rectangle with corners rounded by `radius` pixels.
SDL_Surface* roundedRectSurface(int w, int h, float radius);
// Whether every pixel of a 32-bit ARGB surface is fully opaque.
bool surfaceOpaque(SDL_Surface* s);

}  // namespace grove
