#pragma once
// Rasterised pictures, text and shapes: 32-bit ARGB pixels that the canvas composites itself,
// with an SDL texture made from them the first time SDL has to draw them (turned, or scaled
// along x). A least-recently-used cache keeps them, bounded by count and by bytes.
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/sdl/Damage.hpp"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace grove {

class Pixmap {
public:
    // Takes the surface (converted to 32-bit ARGB if it is not); nullptr when that fails.
    static std::shared_ptr<Pixmap> adopt(SDL_Surface* surface, bool checkOpaque);
    ~Pixmap();
    Pixmap(const Pixmap&) = delete;
    Pixmap& operator=(const Pixmap&) = delete;

    SDL_Surface* surface() const { return surface_; }
    int w() const { return w_; }
    int h() const { return h_; }
    bool opaque() const { return opaque_; }  // every pixel fully opaque
    // The smallest rectangle holding every pixel that is not fully transparent: drawing only
    // it saves the empty margins of text and of a clock hand's strip.
    const IRect& ink();
    // The pixels as a texture of `renderer` (always the same renderer: dropTexture before it goes).
    SDL_Texture* texture(SDL_Renderer* renderer);
    void dropTexture();

    int baseline = 0;   // text: pixels from the top to the first line's baseline
    int capHeight = 0;  // text: height of the digits above the baseline

private:
    Pixmap() = default;
    SDL_Surface* surface_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int w_ = 0, h_ = 0;
    bool opaque_ = false;
    bool inkKnown_ = false;
    IRect ink_;
};
using PixmapPtr = std::shared_ptr<Pixmap>;

class PixmapCache {
public:
    PixmapCache(size_t maxEntries, size_t maxBytes);
    PixmapCache(const PixmapCache&) = delete;
    PixmapCache& operator=(const PixmapCache&) = delete;

    // The entry, now the most recently used; nullptr when absent.
    PixmapPtr find(const std::string& key);
    // Older entries go while the bounds are exceeded (never the newest: it is about to be drawn).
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
        std::list<std::string>::iterator age;
    };
    void drop(std::unordered_map<std::string, Entry>::iterator it);
    void trim();

    size_t maxEntries_, maxBytes_, bytes_ = 0;
    std::unordered_map<std::string, Entry> map_;
    std::list<std::string> ages_;  // most recently used first
};

}  // namespace grove
