#pragma once
// Everything the renderer draws from pixels, made once and cached: text in a label's font and
// colour, pictures rasterised at the size they are drawn and tinted, and the shapes of rounded
// panels. Colours are baked in, so drawing only ever scales alpha (SDL's tinted software blits
// are several times slower, and ours need not tint at all). What cannot be made is logged once.
//
// Every cache is bounded by bytes in proportion to the screen it draws for (a few screens'
// worth in all), so hours of new colours, fonts, pictures and sizes keep memory where the
// first few minutes put it.
#include <array>
#include <map>
#include <set>
#include <string>

#include "engine/Geometry.hpp"
#include "engine/DisplayList.hpp"
#include "platform/Log.hpp"
#include "platform/TextResources.hpp"
#include "platform/sdl/FontLibrary.hpp"

struct SDL_Surface;
#include <chrono>
#include <functional>
#include <memory>

#include "platform/sdl/Pixmap.hpp"

namespace grove {

class PixmapLibrary {
public:
    static constexpr int MaxFontPx = 2048;
    static constexpr int MaxPicturePx = 8192;

    PixmapLibrary(Log& log, TextResources& resources, FontLibrary& fonts);
    ~PixmapLibrary();

    // With a callback set, large SVG pictures are rasterised on a worker thread: until the raster
    // is ready, picture() gives the same picture as last rasterised at another size (a stand-in,
    // for the renderer to scale), or nullptr the first time; the callback (called on the worker
    // thread) says when to ask again. The window shows its first frame at once instead of waiting
    // for a background, and a resized window keeps its background while the new one is made.
    void rasteriseInBackground(std::function<void()> ready) { ready_ = std::move(ready); }

    // An SVG picture is rasterised on a worker thread in every case; one not drawn within the
    // deadline is refused (logged, then drawn as nothing, so the flat colour shows) and its
    // worker abandoned, never waited for, not even at the end. Without a callback the caller
    // waits for the raster, up to the deadline or a stop signal. An SVG file larger than
    // MaxSvgBytes or of more than MaxSvgElements elements is refused before it is read.
    static constexpr size_t MaxSvgBytes = 2u << 20;
    static constexpr size_t MaxSvgElements = 20000;  // some 1.3 s of small paths at 1920x1920
    void setRasterDeadline(std::chrono::milliseconds d) { deadline_ = d; }

    // A text item's run at `px` pixels, wrapped at wrapPx (0: one line) and aligned as the item
    // says; with its baseline and digit height. Glyphs its font lacks come from the caption font.
    PixmapPtr text(const DisplayItem& run, int px, int wrapPx);
    // A picture asset at w x h pixels: an SVG fitted inside (fit) or covering the rectangle,
    // any other format at its own size; tinted by the colour's red, green and blue.
    // `standIn` (when given) says whether the pixmap is a stand-in of another size.
    PixmapPtr picture(const std::string& asset, int w, int h, bool fit, Color tint, bool* standIn = nullptr);
    // A disc of diameter 2*radius and a w x h rounded rectangle, in a colour. Given quarter
    // sizes other than the radius, the disc resampled to 2*quarterW x 2*quarterH: the corners
    // of a card folding about its hinge, each size made once and then copied 1:1.
    PixmapPtr disc(int radius, Color ink, int quarterW = 0, int quarterH = 0);
    PixmapPtr roundedRect(int w, int h, float radius, Color ink);

    // Drops every pixmap.
    void clear();
    // For a new renderer at a new size: drops every pixmap but the latest pictures of the few
    // kinds drawn last, kept as stand-ins.
    void retarget();
    // Sizes the caches for a screen of w x h pixels.
    void setScreenSize(int w, int h);
    // Bytes of pixels held by the caches now, and at most.
    size_t bytes() const { return texts_.bytes() + pictures_.bytes() + shapes_.bytes(); }
    size_t maxBytes() const { return texts_.maxBytes() + pictures_.maxBytes() + shapes_.maxBytes(); }

private:
    const std::string& picturePath(const std::string& asset);
    void remember(const std::string& family, const PixmapPtr& p);
    PixmapPtr adoptPicture(const std::string& asset, const std::string& path, const std::string& key,
                           SDL_Surface* s, Color tint);
    // Moves every finished background raster into the cache, asked for again or not: one whose
    // picture or tint went out of use (a new random look) would otherwise be kept until the end.
    void collectFinished();
    void rememberFailure(const std::string& key);

    Log& log_;
    TextResources& resources_;
    FontLibrary& fonts_;
    PixmapCache texts_{300, 16u << 20};  // until setScreenSize
    PixmapCache pictures_{64, 24u << 20};
    PixmapCache shapes_{128, 8u << 20};
    std::map<std::string, std::string> picturePaths_;  // asset to file, "" when missing
    std::set<std::string> failed_;                      // pictures and texts that could not be made
    std::set<std::string> refused_;                     // pictures too heavy to draw in time
    std::function<void()> ready_;
    // What a worker and the library share: the raster once made, and whether the library
    // gave it up (then the worker frees it and calls nobody).
    struct Task;
    struct Job {
        std::string family, asset, path;
        Color tint;
        std::shared_ptr<Task> task;
        std::chrono::steady_clock::time_point started;
    };
    Job startRaster(const std::string& family, const std::string& asset, const std::string& path, Color tint, int w,
                    int h, bool fit, bool notify);
    static bool finished(const Job& j);
    // The raster of a finished job (nullptr if it failed), handed over to the caller.
    static SDL_Surface* take(Job& j);
    // Refuses the picture of a job that did not finish in time and abandons its worker.
    void refuseLate(Job& j);
    bool overDeadline(const Job& j) const;
    std::chrono::milliseconds deadline_{3000};
    std::map<std::string, Job> pending_;  // by picture key
    // The latest raster of each picture, fitting and tint (any size): the stand-in while a new
    // size is made. Weak: the cache decides what is kept, and across a new size, standIns_.
    struct Latest {
        std::weak_ptr<Pixmap> pixmap;
        unsigned long seq = 0;  // when it was last drawn
    };
    std::map<std::string, Latest> latest_;
    std::map<std::string, PixmapPtr> standIns_;
    unsigned long seq_ = 0;
    std::string discKey_;  // disc's key, made in place
    // The texts drawn lately, by a hash of what picks them, each checked in full, with their
    // key in the text cache: found there again without making the key.
    PixmapPtr textFromCache(const DisplayItem& run, int px, int wrapPx, std::string& key);
    struct TextSlot {
        uint64_t hash = 0;
        std::string font, text;
        int px = 0, wrap = 0;
        HAlign align = HAlign::Center;
        uint64_t rgb = 0;
        std::string key;
    };
    std::array<TextSlot, 128> textSlots_;
};

}  // namespace grove
