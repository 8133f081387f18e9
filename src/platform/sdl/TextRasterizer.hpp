#pragma once
// Text into coloured pixels on transparent ones. The colour is baked in rather than applied when
// drawing: SDL's software blits of tinted textures are several times slower than plain ones.
#include <string>

#include "engine/Geometry.hpp"
#include "engine/DisplayList.hpp"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace grove {

struct TextImage {
    SDL_Surface* surface = nullptr;  // 32-bit ARGB, owned by the caller; nullptr when nothing to draw
    int baseline = 0;                // pixels from the top to the first line's baseline
    int capHeight = 0;               // height of the digits above the baseline in `font`
};

// One line, or lines broken at wrapPx pixels (> 0) and at line feeds, aligned as `align`, in
// the colour's red, green and blue (fully opaque; alpha is the drawing's business).
// Codepoints that `font` lacks and `fallback` has are drawn from `fallback`: on a single line
// run by run on a shared baseline, in wrapped text by drawing it all with `fallback`.
// The image is at most 8192 pixels a side: a text of any length draws only what fits in that.
TextImage rasterizeText(const std::string& utf8, TTF_Font* font, TTF_Font* fallback, int wrapPx, HAlign align,
                        Color color);

}  // namespace grove
