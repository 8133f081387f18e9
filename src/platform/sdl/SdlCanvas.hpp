#pragma once
// Drawing primitives in a node's own coordinates, placed by its world transform, onto the
// window surface. Unrotated drawing lands on whole pixels (edges rounded the same way
// everywhere, so neighbours neither overlap nor leave gaps), and a pixmap drawn within 1.5 % of
// its own size along an axis is copied 1:1 along it, which keeps text and pictures rasterised at
// their drawn size sharp. On a 32-bit xRGB surface, flat rectangles, 1:1 copies and copies
// stretched along y only are composited here (see Blit.hpp); turned and x-scaled drawing and
// triangle fans go through SDL's software renderer, whose queue is flushed before each of our
// own writes so the order of drawing holds.
#include "engine/Geometry.hpp"
#include "platform/sdl/Blit.hpp"
#include "engine/Damage.hpp"
#include "platform/sdl/Pixmap.hpp"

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
// The pixels that copy() of the pixmap into `local` may touch (its ink, as placed), and those it
// covers when it is opaque.
IRect copyBox(Pixmap& p, const RectF& local, const Affine& m);
// For an opaque pixmap copied at full alpha and not turned: the pixels it replaces outright
// (a scaled copy fades its rim over half a source pixel, which is left out).
IRect opaqueBox(Pixmap& p, const RectF& local, const Affine& m);
// For a turned copy: `count` rectangles that together cover what copyBox covers, as strips
// along the ink's longer side; false when the copy is not turned.
bool copyStrips(Pixmap& p, const RectF& local, const Affine& m, IRect* out, int count);

class SdlCanvas {
public:
    SdlCanvas(SDL_Renderer* renderer, SDL_Surface* target);

    const IRect& clip() const { return clip_; }
    void setClip(const IRect& r);
    // Black, replacing what was there.
    void clear(const IRect& r);
    void fillScreen(const IRect& r, Color c);
    // The `src` part of the pixmap into `dst`, at `alpha` (the pixmap carries its colours).
    void copyScreen(Pixmap& p, const IRect& src, const IRect& dst, float alpha);

    void fill(const RectF& local, const Affine& m, Color c);
    void copy(Pixmap& p, const RectF& local, const Affine& m, float alpha);
    // A pie from the centre of `local`, clockwise from 12 o'clock over `amount` (0..1) of a turn:
    // of the pixmap stretched over `local` (tinted by c), or of the flat colour c without one.
    void fan(Pixmap* p, const RectF& local, const Affine& m, Color c, float amount);

private:
    void flush();  // SDL's queued drawing lands before ours
    PixelView view(const Pixmap& p, const IRect& part) const;

    SDL_Renderer* renderer_;
    SDL_Surface* target_;
    PixelView screen_;
    bool direct_;  // the target is 32-bit xRGB: our compositing applies
    bool queued_ = false;
    IRect clip_;
};

}  // namespace grove
