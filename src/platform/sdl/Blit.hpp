#pragma once
// Pixel compositing onto a 32-bit xRGB target, for the drawing that the clock does all the time:
// flat rectangles, 1:1 copies, and copies stretched along y only (a card folding about its
// hinge). SDL's software renderer does these several times slower (its tinted and blended
// paths go pixel by pixel through generic code); these use SSE2 where the CPU has it, with a
// scalar path that computes exactly the same values, so a pixel does not depend on which path
// drew it.
//
// Sources are 32-bit ARGB with straight (not premultiplied) alpha. Blending is source over
// destination with the weight a' = a + a/128 in 0..256: out = (src * a' + dst * (256 - a')) / 256.
#include <cstdint>

#include "engine/Geometry.hpp"
#include "engine/Damage.hpp"

namespace grove {

struct PixelView {
    uint32_t* px = nullptr;
    int pitch = 0;  // in pixels
    int w = 0, h = 0;
    uint32_t* row(int y) const { return px + static_cast<long>(y) * pitch; }
};

// Fills `r` (clipped to `clip` and the view) with rgb at `alpha` (0..255) over what is there.
void fillRect(const PixelView& dst, const IRect& r, const IRect& clip, uint32_t rgb, uint8_t alpha);

// Draws all of `src` with its top-left at `at`, its alpha scaled by alphaMod (0..255); an
// opaque source at full alpha is copied.
void blitOver(const PixelView& dst, const IRect& clip, const PixelView& src, int atX, int atY, uint8_t alphaMod,
              bool opaque);

// Draws `src` into `to`, whose width must equal the source's, stretching rows linearly.
void blitOverStretchedY(const PixelView& dst, const IRect& clip, const PixelView& src, const IRect& to,
                        uint8_t alphaMod);

// Draws `src` through `toScreen` (from source pixel coordinates to the screen: any turn and
// scale), sampling bilinearly with edge texels clamped: the pixels whose centres fall inside
// the transformed rectangle, found row by row, so none outside it are visited.
void blitTransformed(const PixelView& dst, const IRect& clip, const PixelView& src, const Affine& toScreen,
                     uint8_t alphaMod);

}  // namespace grove
