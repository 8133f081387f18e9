#pragma once
// Rasterised pictures, text and shapes: 32-bit ARGB pixels with premultiplied alpha, seen by
// pixman as an image for the canvas to composite. A least-recently-used cache keeps them,
// bounded by count and by bytes.
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Damage.hpp"

struct SDL_Surface;
typedef union pixman_image pixman_image_t;

namespace grove {

class Pixmap {
public:
    // Takes the surface (converted to 32-bit ARGB if it is not) and premultiplies its alpha,
    // unless it is so already; nullptr when that fails.
    static std::shared_ptr<Pixmap> adopt(SDL_Surface* surface, bool checkOpaque, bool premultiplied = false);
    // The pixmap resampled (bilinear, edges repeated) to w x h; nullptr when that fails.
    std::shared_ptr<Pixmap> resampled(int w, int h) const;
    ~Pixmap();
    Pixmap(const Pixmap&) = delete;
    Pixmap& operator=(const Pixmap&) = delete;

    SDL_Surface* surface() const { return surface_; }
    int w() const { return w_; }
    // Memory it holds: its pixels and, once made, its alpha plane.
    size_t bytes() const { return size_t(w_) * size_t(h_) * 4 + coverageBytes_; }
    int h() const { return h_; }
    bool opaque() const { return opaque_; }  // every pixel fully opaque
    // The smallest rectangle holding every pixel that is not fully transparent: drawing only
    // it saves the empty margins of text and of a clock hand's strip.
    const IRect& ink();
    // The ink cut into two dozen slabs across its longer side, each with its own ink bounds:
    // a turned copy visits only these (a tapering clock hand leaves most of its box empty).
    const std::vector<IRect>& inkSlabs();
    // Runs of 16-pixel tiles along rows that hold some ink: a scaled copy visits only these
    // (the hollow of a 0, the gap between digits).
    const std::vector<IRect>& inkTiles();
    // The pixels for pixman (its transform, filter and repeat are the drawing's to set).
    pixman_image_t* image() const { return image_; }
    // The alpha plane of the ink alone (ink() is its origin), made on first use: the mask for
    // drawing the pixmap's shape 1:1 in another flat colour, which pixman blends several times
    // faster from 8 bits a pixel than from 32. (Scaled, the 32-bit image is the faster mask.)
    // Nullptr if it cannot be made.
    pixman_image_t* coverage();
    // Multiplies red, green and blue by the tint's (alpha stays).
    void tint(float r, float g, float b);

    int baseline = 0;   // text: pixels from the top to the first line's baseline
    int capHeight = 0;  // text: height of the digits above the baseline

private:
    Pixmap() = default;
    SDL_Surface* surface_ = nullptr;
    pixman_image_t* image_ = nullptr;
    pixman_image_t* coverage_ = nullptr;
    size_t coverageBytes_ = 0;
    int w_ = 0, h_ = 0;
    bool opaque_ = false;
    bool inkKnown_ = false;
    IRect ink_;
    std::vector<IRect> slabs_, tiles_;
};
using PixmapPtr = std::shared_ptr<Pixmap>;

class PixmapCache {
public:
    PixmapCache(size_t maxEntries, size_t maxBytes);
    PixmapCache(const PixmapCache&) = delete;
    PixmapCache& operator=(const PixmapCache&) = delete;

    // The entry, now the most recently used; nullptr when absent.
    PixmapPtr find(const std::string& key);
    // Older entries go while the bounds are exceeded (never the newest: it is about to be drawn;
    // nor one held elsewhere as well, which would free nothing).
    void put(const std::string& key, PixmapPtr p);
    void clear();
    // A new bound on bytes; older entries go at once while it is exceeded.
    void setMaxBytes(size_t maxBytes);
    size_t size() const { return map_.size(); }
    size_t bytes() const { return bytes_; }
    size_t maxBytes() const { return maxBytes_; }

private:
    struct Entry {
        PixmapPtr value;
        size_t bytes = 0;  // as counted when put or last found (an alpha plane made later adds)
        std::list<std::string>::iterator age;
    };
    void drop(std::unordered_map<std::string, Entry>::iterator it);
    void trim();

    size_t maxEntries_, maxBytes_, bytes_ = 0;
    std::unordered_map<std::string, Entry> map_;
    std::list<std::string> ages_;  // most recently used first
};

}  // namespace grove
