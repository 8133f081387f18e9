#pragma once
// Everything the renderer draws from pixels, made once and cached: text in a label's font and
// colour, pictures rasterised at the size they are drawn and tinted, and the shapes of rounded
// panels. Colours are baked in, so drawing only ever scales alpha (SDL's tinted software blits
// are several times slower, and ours need not tint at all). What cannot be made is logged once.
//
// Every cache is bounded by bytes in proportion to the screen it draws for (a few screens'
// worth in all), so hours of new colours, fonts, pictures and sizes keep memory where the
// first few minutes put it.
#include <map>
#include <set>
#include <string>

#include "engine/Geometry.hpp"
#include "engine/Label.hpp"
#include "platform/Log.hpp"
#include "platform/TextResources.hpp"
#include "platform/sdl/FontLibrary.hpp"

struct SDL_Surface;
#include <functional>
#include <future>

#include "platform/sdl/Pixmap.hpp"

namespace grove {

class PixmapLibrary {
public:
    static constexpr int MaxFontPx = 2048;
    static constexpr int MaxPicturePx = 8192;

    PixmapLibrary(Log& log, TextResources& resources, FontLibrary& fonts);
    ~PixmapLibrary();

    // With a callback set, large SVG pictures are rasterised on a worker thread: picture() gives
    // nullptr until the raster is ready, and the callback (called on the worker thread) says when
    // to ask again. The window shows its first frame at once instead of waiting for a background.
    void rasteriseInBackground(std::function<void()> ready) { ready_ = std::move(ready); }

    // A label's text at `px` pixels, wrapped at wrapPx (0: one line) and aligned as the label
    // says; with its baseline and digit height. Glyphs its font lacks come from the caption font.
    PixmapPtr text(const Label& label, int px, int wrapPx);
    // A picture asset at w x h pixels: an SVG fitted inside (fit) or covering the rectangle,
    // any other format at its own size; tinted by the colour's red, green and blue.
    PixmapPtr picture(const std::string& asset, int w, int h, bool fit, Color tint);
    // A disc of diameter 2*radius and a w x h rounded rectangle, in a colour.
    PixmapPtr disc(int radius, Color ink);
    PixmapPtr roundedRect(int w, int h, float radius, Color ink);

    // Drops every pixmap (their textures belong to a renderer that is going away).
    void clear();
    // Sizes the caches for a screen of w x h pixels.
    void setScreenSize(int w, int h);
    // Bytes of pixels held by the caches now, and at most.
    size_t bytes() const { return texts_.bytes() + pictures_.bytes() + shapes_.bytes(); }
    size_t maxBytes() const { return texts_.maxBytes() + pictures_.maxBytes() + shapes_.maxBytes(); }

private:
    const std::string& picturePath(const std::string& asset);
    PixmapPtr adoptPicture(const std::string& asset, const std::string& path, const std::string& key,
                           SDL_Surface* s, Color tint);
    // Moves finished background rasters into the cache, asked for again or not: a raster whose
    // size or tint went out of use would otherwise be kept until the end.
    void collectFinished();
    void remember(const std::string& failedKey);

    Log& log_;
    TextResources& resources_;
    FontLibrary& fonts_;
    PixmapCache texts_{300, 16u << 20};
    PixmapCache pictures_{64, 24u << 20};
    PixmapCache shapes_{128, 8u << 20};
    std::map<std::string, std::string> picturePaths_;  // asset to file, "" when missing
    std::set<std::string> failed_;                      // pictures and texts that could not be made
    std::function<void()> ready_;
    struct Job {
        std::future<SDL_Surface*> raster;
        std::string asset, path;
        Color tint;
    };
    std::map<std::string, Job> pending_;  // by picture key
};

}  // namespace grove
