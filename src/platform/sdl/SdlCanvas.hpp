#pragma once
// Drawing in a node's own coordinates, placed by its world transform, onto the window surface,
// composited by pixman: flat fills, pixmaps copied, scaled and turned with bilinear filtering,
// and pies (radial fills) through an anti-aliased mask of triangles. Everything is clipped to a
// region. Unrotated drawing lands on whole pixels (edges rounded the same way everywhere, so
// neighbours neither overlap nor leave gaps), and a pixmap drawn within 1.5 % of its own size
// along an axis is copied 1:1 along it, which keeps text and pictures rasterised at their drawn
// size sharp. A target in a format pixman does not draw on gets a buffer of its own, copied to it.
// A turned pixmap is drawn only in bands along its ink, each band a box of pixman's clip.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Damage.hpp"
#include "engine/Geometry.hpp"
#include "platform/sdl/Pixmap.hpp"

struct SDL_Surface;
struct pixman_region32;
struct pixman_box32;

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

// A set of pixels made of rectangles (pixman's region).
class Region {
public:
    explicit Region(const IRect& r = {});
    ~Region();
    Region(const Region&) = delete;
    Region& operator=(const Region&) = delete;

    // Empty, or just `r`, keeping the room it has.
    void clear();
    void set(const IRect& r);
    void unite(const IRect& r);
    void subtract(const IRect& r);
    void intersect(const IRect& r);
    void intersect(const Region& r);
    void unite(const Region& r);
    void subtract(const Region& r);
    bool overlaps(const IRect& r) const;
    bool empty() const;
    IRect extents() const;
    pixman_region32* get() const;
    static constexpr size_t StorageBytes = 24;

private:
    // pixman's region held in place (its size is checked where pixman is seen): a frame makes
    // dozens of regions, and each would otherwise cost an allocation.
    alignas(8) mutable unsigned char storage_[StorageBytes];
};

class SdlCanvas {
public:
    explicit SdlCanvas(SDL_Surface* target);
    ~SdlCanvas();
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;
    bool ok() const { return dst_ != nullptr; }

    // Where the drawing below lands; the region is the caller's, kept while it draws.
    void setClip(const Region& r);
    // Black, replacing what was there.
    void clear(const IRect& r);
    void fillScreen(const IRect& r, Color c);
    // Several rectangles of one colour in one pass.
    void fillScreen(const IRect* rects, int count, Color c);
    // The `src` part of the pixmap into `dst`, at `alpha` (the pixmap carries its colours), or,
    // given `ink`, its coverage (alpha) in that flat colour at the ink's alpha.
    void copyScreen(Pixmap& p, const IRect& src, const IRect& dst, float alpha, const Color* ink = nullptr);

    void fill(const RectF& local, const Affine& m, Color c);
    void copy(Pixmap& p, const RectF& local, const Affine& m, float alpha);
    // The same placement, but the pixmap's coverage in the flat colour `ink` (a one-coloured
    // text drawn in another colour: under a shade, the colour the shade would leave).
    void copyInk(Pixmap& p, const RectF& local, const Affine& m, Color ink);
    // The clip filled with the flat opaque colour `under` and copyInk's drawing over it, each
    // pixel written once (a text on its card's panel under a shade: both in the shaded colours).
    void copyInkOver(Pixmap& p, const RectF& local, const Affine& m, Color ink, Color under);
    // A pie from the centre of `local`, clockwise from 12 o'clock over `amount` (0..1) of a turn:
    // of the pixmap stretched over `local` (at c's alpha), or of the flat colour c without one.
    void fan(Pixmap* p, const RectF& local, const Affine& m, Color c, float amount);

    // What was drawn in `r` reaches the target (copied there from the canvas's own buffer).
    void present(const IRect& r);

    // A canvas of its own pixels of the same size and pixel format as `like`, drawn on as it
    // is, for pixels kept to be copied back (bit for bit); nullptr if it cannot be made.
    static std::unique_ptr<SdlCanvas> bufferLike(const SdlCanvas& like);
    // `from`'s pixels in `r` (within the clip) replace this canvas's.
    void copyFrom(const SdlCanvas& from, const IRect& r);

private:
    SdlCanvas(int w, int h, int pixmanFormat);
    void place(Pixmap& p, const RectF& local, const Affine& m, float alpha, const Color* ink);
    void composite(Pixmap& p, const IRect& box, float alpha, int dx, int dy, const Color* ink);
    // The same through its transform, only within the boxes (and the clip).
    void compositeWithin(Pixmap& p, const IRect& box, float alpha, const std::vector<pixman_box32>& boxes,
                         const Color* ink);
    // Pixels of `box` inside the polygon (screen coordinates), anti-aliased, drawn from the
    // pixmap (placed by its transform) or in the colour.
    void polygon(const Vec2* pts, int count, Pixmap* p, Color c);

    SDL_Surface* target_;
    SDL_Surface* back_ = nullptr;  // when the target's format is not one pixman draws on
    union pixman_image* dst_ = nullptr;
    IRect screen_, clip_;          // clip_: the extents of the clip region
    const Region* region_ = nullptr;  // the clip region, the caller's while it draws
    bool scaled_ = false;             // the pixmap being drawn has a transform set

    // Sampling of the pixmap through `toScreen` (bilinear; past its edge, its edge texels
    // repeated when `padEdges`, transparent otherwise), and back to 1:1.
    void setTransform(Pixmap& p, const Affine& toScreen, bool padEdges);
    void clearTransform(Pixmap& p);
    int32_t transform_[3][3] = {};  // the one set, in pixman's fixed point (screen to pixmap)
    bool padEdges_ = false;
    // For the pixmap drawn through its transform over `box` (screen), when it is stretched along
    // y alone: its alpha as that transform samples it, in an 8-bit mask whose origin is the box's.
    // Nullptr for any other transform.
    pixman_image_t* stretchedCoverage(Pixmap& p, const IRect& box);
    std::vector<uint8_t> stretchedBits_;
    pixman_image_t* stretched_ = nullptr;
    int stretchedStride_ = 0, stretchedRows_ = 0;
    std::vector<uint8_t> zeros_;
    // copyInkOver's colours: what a coverage of 0 to 255 in the ink over the flat colour leaves,
    // as pixman blends it, per pixel of the screen's format. The last few pairs are kept.
    const uint32_t* blendsOf(Color ink, Color under);
    struct Blends {
        uint64_t ink = 0, under = 0;
        uint32_t value[256] = {};
    };
    std::array<Blends, 4> blends_;
    size_t blendsMade_ = 0;
    pixman_image_t* ramp_ = nullptr;    // coverage 0 to 255 along a row
    pixman_image_t* blended_ = nullptr;  // a row of 256 pixels of the screen's format, drawn on
    uint32_t blendedBits_[256] = {};

    // Solid sources and masks of the last few colours: the corners of one shade, a text and
    // its shade share theirs instead of making one per copy.
    pixman_image_t* solid(Color c);
    struct SolidImage {
        pixman_image_t* image = nullptr;
        uint64_t key = 0;
    };
    std::array<SolidImage, 4> solids_;
    size_t nextSolid_ = 0;
    // A turned copy's bands, kept so that a sweeping hand's step allocates nothing for them.
    std::vector<pixman_box32> bands_;
    std::vector<pixman_box32> boxes_;  // the parts a scaled or turned copy visits, kept for their room
};

}  // namespace grove
