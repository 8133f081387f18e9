#pragma once
// Drawing primitives on an SDL renderer, in a node's own coordinates placed by its world
// transform. Unrotated drawing lands on whole pixels (edges rounded the same way everywhere, so
// neighbours neither overlap nor leave gaps); a texture drawn within 1.5 % of its own size is
// copied 1:1, which keeps text and pictures rasterised at their drawn size sharp and cheap.
// Flat rectangles on a 32-bit RGB target are filled and blended here rather than by SDL, whose
// blended fills cost several times more per pixel; the renderer's queue is flushed first, so
// the order of drawing holds.
#include "engine/Geometry.hpp"
#include "platform/sdl/Damage.hpp"
#include "platform/sdl/TextureCache.hpp"

struct SDL_Renderer;
struct SDL_Surface;

namespace grove {

// How a world transform places a rectangle: translation, scales and counter-clockwise degrees.
struct Pose {
    bool visible = false;  // false for a zero or mirroring scale
    bool rotated = false;
    float sx = 0, sy = 0, degrees = 0, tx = 0, ty = 0;
};
Pose poseOf(const Affine& m);

// Screen box of a local rectangle: exact whole pixels when unrotated, the bounding box when not.
IRect screenBox(const RectF& local, const Affine& m);
// Where copy() puts a texture of w x h pixels drawn into `local`: the pixels it may touch.
IRect copyBox(const RectF& local, const Affine& m, int w, int h);

class SdlCanvas {
public:
    SdlCanvas(SDL_Renderer* renderer, SDL_Surface* target);
    SDL_Renderer* renderer() const { return renderer_; }

    void setClip(const IRect& r);
    // Black, replacing what was there.
    void clear(const IRect& r);
    void fillScreen(const IRect& r, Color c);
    void copyScreen(const CachedTexture& t, const IRect& src, const IRect& dst, Color c);

    void fill(const RectF& local, const Affine& m, Color c);
    void copy(const CachedTexture& t, const RectF& local, const Affine& m, Color c);
    // A pie from the centre of `local`, clockwise from 12 o'clock over `amount` (0..1) of a turn:
    // of the texture stretched over `local`, or of the flat colour without one.
    void fan(const CachedTexture* t, const RectF& local, const Affine& m, Color c, float amount);

private:
    SDL_Renderer* renderer_;
    SDL_Surface* target_;
    bool direct_;  // the target is 32-bit xRGB: fills are ours
    IRect clip_;
};

}  // namespace grove
