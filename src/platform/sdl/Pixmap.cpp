/*
 * Puts a pixman image over an SDL surface's pixels without copying them, works out on demand which
 * parts of the picture hold ink, and keeps finished pixmaps in a least-recently-used cache.
 * Everything starts in adopt, which brings the surface to the one layout the pixel loops rely on:
 * 32-bit ARGB with premultiplied alpha. Slabs, tiles and the alpha plane build on ink(), and each
 * is computed once and kept. That stays valid because tint, which writes pixels later, leaves
 * alpha alone. In the cache, a map entry and its node in the age list must come and go together,
 * along with the entry's share of the byte total.
 */
#include "platform/sdl/Pixmap.hpp"

#include <SDL.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace grove {

namespace {
size_t bytesOf(const Pixmap& p) { return p.bytes(); }

// The pitch counts bytes and may exceed four times the width, so the row is found in bytes before
// the cast to pixels.
Uint32* rowOf(SDL_Surface* s, int y) { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch); }

// Premultiplies straight alpha in place; says whether every pixel is fully opaque.
bool premultiply(SDL_Surface* s) {
    bool opaque = true;
    for (int y = 0; y < s->h; ++y) {
        Uint32* row = rowOf(s, y);
        for (int x = 0; x < s->w; ++x) {
            const Uint32 p = row[x], a = p >> 24;
            if (a == 255) continue;
            opaque = false;
            // Rounded division by 255 without dividing: c = 200, a = 128 gives t = 25728, then
            // (25728 + 100) >> 8 = 100, where the exact value is 100.4. A channel of 255 comes out
            // equal to the alpha.
            auto mul = [a](Uint32 c) { const Uint32 t = c * a + 128; return (t + (t >> 8)) >> 8; };
            row[x] = a << 24 | mul(p >> 16 & 0xFF) << 16 | mul(p >> 8 & 0xFF) << 8 | mul(p & 0xFF);
        }
    }
    return opaque;
}

// For surfaces already premultiplied, which are only read: multiplying a second time would darken
// their translucent pixels.
bool allOpaque(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        const Uint32* row = rowOf(s, y);
        for (int x = 0; x < s->w; ++x)
            if (row[x] >> 24 != 255) return false;
    }
    return true;
}
}  // namespace

// Owns the surface from the call on, whatever the outcome: a caller must not free it, even when
// nullptr comes back.
std::shared_ptr<Pixmap> Pixmap::adopt(SDL_Surface* surface, bool checkOpaque, bool premultiplied) {
    if (!surface) return nullptr;
    // The loops index whole 32-bit pixels directly, so a surface that needs locking or has an
    // uneven pitch is converted too, even if its format is right.
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(surface) || surface->pitch % 4 != 0) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        surface = converted;
        if (!surface) return nullptr;
    }
    std::shared_ptr<Pixmap> p(new Pixmap);
    p->surface_ = surface;
    p->w_ = surface->w;
    p->h_ = surface->h;
    const bool opaque = premultiplied ? allOpaque(surface) : premultiply(surface);
    // Without checkOpaque, opaque() stays false even for a solid picture; the pixman format below
    // still follows the real answer.
    p->opaque_ = checkOpaque && opaque;
    // Opaque pixels are drawn as such: pixman copies them instead of blending.
    p->image_ = pixman_image_create_bits(opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8, surface->w, surface->h,
                                         static_cast<uint32_t*>(surface->pixels), surface->pitch);
    // The surface already belongs to p, whose destructor frees it here.
    if (!p->image_) return nullptr;
    return p;
}

Pixmap::~Pixmap() {
    // The images go before the surface, since image_ points into its pixels.
    if (coverage_) pixman_image_unref(coverage_);
    if (image_) pixman_image_unref(image_);
    SDL_FreeSurface(surface_);
}

std::shared_ptr<Pixmap> Pixmap::resampled(int w, int h) const {
    if (w < 1 || h < 1 || !image_) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    pixman_image_t* to = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, static_cast<uint32_t*>(s->pixels), s->pitch);
    if (!to) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    // Sampled through an image of its own on the same pixels, so this one's drawing state stays.
    pixman_image_t* from = pixman_image_create_bits(pixman_image_get_format(image_), w_, h_,
                                                    static_cast<uint32_t*>(surface_->pixels), surface_->pitch);
    if (from) {
        pixman_transform_t t;
        // A pixman transform maps destination to source, so the factor is old size over new: 100
        // pixels drawn to 50 use 2.0.
        pixman_transform_init_scale(&t, pixman_double_to_fixed(double(w_) / w), pixman_double_to_fixed(double(h_) / h));
        pixman_image_set_transform(from, &t);
        pixman_image_set_filter(from, PIXMAN_FILTER_BILINEAR, nullptr, 0);
        // Bilinear samples at the border reach past the last pixel; without padding they would mix
        // in transparency and fade the edges.
        pixman_image_set_repeat(from, PIXMAN_REPEAT_PAD);
        pixman_image_composite32(PIXMAN_OP_SRC, from, nullptr, to, 0, 0, 0, 0, 0, 0, w, h);
        pixman_image_unref(from);
    }
    pixman_image_unref(to);
    if (!from) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    // The pixels come from a premultiplied image, hence the last argument. The text measures
    // baseline and capHeight are not carried over.
    return adopt(s, false, true);
}

pixman_image_t* Pixmap::coverage() {
    if (coverage_ || !image_) return coverage_;
    const IRect k = ink();
    if (k.empty()) return nullptr;
    // Read 1:1 through an image of its own on the same pixels: a drawing may have set a
    // transform on this one.
    pixman_image_t* from = pixman_image_create_bits(pixman_image_get_format(image_), w_, h_,
                                                    static_cast<uint32_t*>(surface_->pixels), surface_->pitch);
    if (!from) return nullptr;
    coverage_ = pixman_image_create_bits(PIXMAN_a8, k.w, k.h, nullptr, 0);
    if (coverage_) {
        // The source offset puts the ink's top left corner at 0,0 of the plane.
        pixman_image_composite32(PIXMAN_OP_SRC, from, nullptr, coverage_, k.x, k.y, 0, 0, 0, 0, k.w, k.h);
        // Counted by stride, as pixman pads rows to four bytes: ink 10 wide and 20 high takes 12 *
        // 20 = 240 bytes. A cache sees the growth at its next find.
        coverageBytes_ = size_t(pixman_image_get_stride(coverage_)) * size_t(k.h);
    }
    pixman_image_unref(from);
    return coverage_;
}

void Pixmap::tint(float r, float g, float b) {
    // Weights run from 0 to 256, not 255, so that the shift by 8 divides exactly: 0.5 becomes 128
    // and turns 200 into 100. No channel can grow, so none exceeds its alpha.
    auto weight = [](float v) { return Uint32(std::lround(std::clamp(v, 0.0f, 1.0f) * 256)); };
    const Uint32 wr = weight(r), wg = weight(g), wb = weight(b);
    if (wr == 256 && wg == 256 && wb == 256) return;
    for (int y = 0; y < h_; ++y) {
        Uint32* row = rowOf(surface_, y);
        for (int x = 0; x < w_; ++x) {
            const Uint32 p = row[x];
            row[x] = (p & 0xFF000000u) | (((p >> 16 & 0xFF) * wr >> 8) << 16) | (((p >> 8 & 0xFF) * wg >> 8) << 8) |
                     ((p & 0xFF) * wb >> 8);
        }
    }
}

const IRect& Pixmap::ink() {
    if (inkKnown_) return ink_;
    // Set before the scan, so a fully transparent pixmap, whose ink_ keeps its default, is not
    // scanned again.
    inkKnown_ = true;
    if (opaque_) return ink_ = {0, 0, w_, h_};
    int x0 = w_, y0 = h_, x1 = -1, y1 = -1;
    for (int y = 0; y < h_; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch);
        int first = -1, lastX = -1;
        for (int x = 0; x < w_; ++x)
            if (row[x] >> 24) {
                if (first < 0) first = x;
                lastX = x;
            }
        if (first < 0) continue;
        x0 = std::min(x0, first);
        x1 = std::max(x1, lastX);
        y0 = std::min(y0, y);
        y1 = y;
    }
    // Both ends are inclusive: x0 = 3 and x1 = 7 give a width of 5.
    if (x1 >= 0) ink_ = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    return ink_;
}

const std::vector<IRect>& Pixmap::inkSlabs() {
    constexpr int Slabs = 24;
    if (!slabs_.empty() || ink().empty()) return slabs_;
    const IRect k = ink_;
    const bool tall = k.h >= k.w;
    // Rounded up so that there are at most 24 slabs: a length of 100 gives a step of 5 and 20
    // slabs, a length of 10 gives ten slabs of 1.
    const int length = tall ? k.h : k.w, step = std::max(1, (length + Slabs - 1) / Slabs);
    for (int at = 0; at < length; at += step) {
        const int n = std::min(step, length - at);
        // The ink bounds across the slab.
        int lo = INT32_MAX, hi = -1;
        for (int i = at; i < at + n; ++i)
            for (int j = 0; j < (tall ? k.w : k.h); ++j) {
                // i runs along the longer side and j across it, whichever way the ink lies.
                const int x = tall ? k.x + j : k.x + i, y = tall ? k.y + i : k.y + j;
                if (rowOf(surface_, y)[x] >> 24) {
                    lo = std::min(lo, j);
                    hi = std::max(hi, j);
                }
            }
        // A gap in the ink leaves no slab, so the slabs need not touch.
        if (hi < 0) continue;
        slabs_.push_back(tall ? IRect{k.x + lo, k.y + at, hi - lo + 1, n} : IRect{k.x + at, k.y + lo, n, hi - lo + 1});
    }
    return slabs_;
}

// The grid starts at the ink's corner, not the pixmap's. With ink 50 wide, the tiles are 16, 16,
// 16 and 2; if only the third is blank, the row yields runs of 32 and 2.
const std::vector<IRect>& Pixmap::inkTiles() {
    constexpr int Tile = 16;
    if (!tiles_.empty() || ink().empty()) return tiles_;
    const IRect k = ink_;
    for (int ty = k.y; ty < k.bottom(); ty += Tile) {
        const int th = std::min(Tile, k.bottom() - ty);
        int runFrom = -1;
        for (int tx = k.x; tx < k.right(); tx += Tile) {
            const int tw = std::min(Tile, k.right() - tx);
            bool inked = false;
            for (int y = ty; y < ty + th && !inked; ++y) {
                const Uint32* row = rowOf(surface_, y) + tx;
                for (int x = 0; x < tw; ++x)
                    if (row[x] >> 24) {
                        inked = true;
                        break;
                    }
            }
            if (inked && runFrom < 0) runFrom = tx;
            if (!inked && runFrom >= 0) {
                tiles_.push_back({runFrom, ty, tx - runFrom, th});
                runFrom = -1;
            }
        }
        // Closes a run that reaches the right edge, where no blank tile follows to end it.
        if (runFrom >= 0) tiles_.push_back({runFrom, ty, k.right() - runFrom, th});
    }
    return tiles_;
}

PixmapCache::PixmapCache(size_t maxEntries, size_t maxBytes)
    : maxEntries_(maxEntries < 1 ? 1 : maxEntries), maxBytes_(maxBytes) {}

PixmapPtr PixmapCache::find(const std::string& key) {
    auto it = map_.find(key);
    if (it == map_.end()) return nullptr;
    // Splicing moves the node without invalidating the iterator stored in the entry.
    ages_.splice(ages_.begin(), ages_, it->second.age);
    PixmapPtr found = it->second.value;
    // An alpha plane made since it was put counts from now on.
    if (const size_t now = found ? bytesOf(*found) : 0; now != it->second.bytes) {
        bytes_ = bytes_ - it->second.bytes + now;
        it->second.bytes = now;
        trim();
    }
    return found;
}

void PixmapCache::drop(std::unordered_map<std::string, Entry>::iterator it) {
    bytes_ -= it->second.bytes;
    // The age node is erased through the entry, so the map entry must go last.
    ages_.erase(it->second.age);
    map_.erase(it);
}

void PixmapCache::put(const std::string& key, PixmapPtr p) {
    // A replaced key gives up its bytes and age node first, or both would be counted twice.
    if (auto it = map_.find(key); it != map_.end()) drop(it);
    ages_.push_front(key);
    // Measured before p is moved into the map. A null value is kept at 0 bytes, and find then
    // answers as if the key were absent.
    const size_t bytes = p ? bytesOf(*p) : 0;
    bytes_ += bytes;
    map_[key] = {std::move(p), bytes, ages_.begin()};
    trim();
}

void PixmapCache::trim() {
    // A single entry stays even when it alone exceeds the byte bound.
    if (ages_.size() < 2) return;
    auto over = [this] { return map_.size() > maxEntries_ || bytes_ > maxBytes_; };
    // Oldest first, but not what is held elsewhere as well (on screen, in the renderer's records):
    // dropping it frees nothing, and it would be made a second time when asked for again. So the
    // count may exceed the bounds by what is being shown, never by what is not.
    for (auto age = std::prev(ages_.end()); over() && age != ages_.begin();) {
        auto it = map_.find(*age);
        // The cache's own reference counts as one, so more than one means somebody else holds the
        // pixmap.
        const bool held = it->second.value && it->second.value.use_count() > 1;
        if (held) {
            --age;
            continue;
        }
        // Taken before drop invalidates age; it is the neighbour towards the front, so the next
        // more recently used entry.
        auto older = std::prev(age);
        drop(it);
        age = older;
    }
}

void PixmapCache::setMaxBytes(size_t maxBytes) {
    maxBytes_ = maxBytes;
    trim();
}

// Pixmaps held elsewhere live on through their own references.
void PixmapCache::clear() {
    map_.clear();
    ages_.clear();
    bytes_ = 0;
}

}  // namespace grove
