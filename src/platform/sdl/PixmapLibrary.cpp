#include "platform/sdl/PixmapLibrary.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>

#include "platform/sdl/Shapes.hpp"
#include "platform/sdl/TextRasterizer.hpp"

namespace grove {

namespace {

bool endsWithSvg(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".svg";
}

SDL_Surface* loadSvg(const std::string& path, int w, int h) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return s;
}

// The middle w x h of a surface (which is freed), or the surface itself when it is no larger.
SDL_Surface* cropMiddle(SDL_Surface* s, int w, int h) {
    if (!s || (s->w <= w + 1 && s->h <= h + 1)) return s;
    w = std::min(w, s->w);
    h = std::min(h, s->h);
    SDL_Surface* c = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!c) return s;
    SDL_Rect from{(s->w - w) / 2, (s->h - h) / 2, w, h};
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(s, &from, c, nullptr);
    SDL_FreeSurface(s);
    return c;
}

// Rasterised at w x h: fitted inside (aspect kept), or for stretching, covering the rectangle
// so that the drawn picture is only ever scaled down, never up. A covering raster keeps only
// the middle that is seen: a landscape picture behind a tall screen is four times wider.
SDL_Surface* rasteriseSvg(const std::string& path, int w, int h, bool cover) {
    SDL_Surface* s = loadSvg(path, w, h);
    if (s && cover && (std::abs(s->w - w) > 1 || std::abs(s->h - h) > 1)) {
        const bool widthShort = s->w < w - 1;
        if (SDL_Surface* c = loadSvg(path, widthShort ? w : 0, widthShort ? 0 : h)) {
            SDL_FreeSurface(s);
            s = cropMiddle(c, w, h);
        }
    }
    return s;
}

std::string rgbKey(Color c) {
    return std::to_string(std::lround(c.r * 255)) + "," + std::to_string(std::lround(c.g * 255)) + "," +
           std::to_string(std::lround(c.b * 255));
}

}  // namespace

PixmapLibrary::PixmapLibrary(Log& log, TextResources& resources, FontLibrary& fonts)
    : log_(log), resources_(resources), fonts_(fonts) {}

PixmapLibrary::~PixmapLibrary() {
    for (auto& [key, job] : pending_)
        if (SDL_Surface* s = job.raster.get()) SDL_FreeSurface(s);
}

void PixmapLibrary::clear() {
    texts_.clear();
    pictures_.clear();
    shapes_.clear();
    latest_.clear();
    standIns_.clear();
}

void PixmapLibrary::retarget() {
    constexpr size_t MaxStandIns = 4;
    std::vector<std::pair<unsigned long, std::string>> recent;
    for (const auto& [family, l] : latest_)
        if (!l.pixmap.expired()) recent.emplace_back(l.seq, family);
    std::sort(recent.begin(), recent.end(), std::greater<>());
    if (recent.size() > MaxStandIns) recent.resize(MaxStandIns);
    std::map<std::string, PixmapPtr> keep;
    for (const auto& r : recent)
        if (PixmapPtr p = latest_[r.second].pixmap.lock()) {
            keep.emplace(r.second, std::move(p));
        }
    texts_.clear();
    pictures_.clear();
    shapes_.clear();
    standIns_ = std::move(keep);
    std::erase_if(latest_, [](const auto& e) { return e.second.pixmap.expired(); });
}

void PixmapLibrary::setScreenSize(int w, int h) {
    // A screen's worth of pixels, and no less than a 1280x720 one's.
    const size_t screen = std::max<size_t>(size_t(std::max(w, 1)) * size_t(std::max(h, 1)), 1280u * 720u) * 4;
    // Pictures: the background being shown and the one before it, with the dials, hands and
    // icons. Text: the big digits of every card in both of its values during a flip, with the
    // captions of a window. Shapes: the card panels.
    pictures_.setMaxBytes(screen * 5 / 2);
    texts_.setMaxBytes(screen * 2);
    shapes_.setMaxBytes(screen);
}

void PixmapLibrary::rememberFailure(const std::string& key) {
    // Each key is logged once; a long run of new colours keeps no ever-growing list.
    if (failed_.size() >= 512) failed_.clear();
    failed_.insert(key);
}

void PixmapLibrary::collectFinished() {
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->second.raster.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++it;
            continue;
        }
        Job job = std::move(it->second);
        const std::string key = it->first;
        it = pending_.erase(it);
        if (PixmapPtr t = adoptPicture(job.asset, job.path, key, job.raster.get(), job.tint)) remember(job.family, t);
    }
}

void PixmapLibrary::remember(const std::string& family, const PixmapPtr& p) {
    latest_[family] = {p, ++seq_};
    standIns_.erase(family);  // the cache holds the newer one
}

PixmapPtr PixmapLibrary::text(const DisplayItem& l, int px, int wrapPx) {
    const FontLibrary::Face face = fonts_.face(l.font, float(px));
    if (!face.font) return nullptr;
    const std::string key = face.key + "|" + std::to_string(wrapPx) + "|" + std::to_string(int(l.hAlign)) + "|" +
                            rgbKey(l.color) + "|" + l.text;
    if (PixmapPtr t = texts_.find(key)) return t;
    if (failed_.count(key)) return nullptr;
    TTF_Font* fallback = l.font.empty() ? nullptr : fonts_.caption(float(px)).font;
    const TextImage ti = rasterizeText(l.text, face.font, fallback, wrapPx, l.hAlign, l.color);
    PixmapPtr t = Pixmap::adopt(ti.surface, false);
    if (!t) {
        rememberFailure(key);
        log_.error("text '" + l.text + "' cannot be drawn: " + SDL_GetError());
        return nullptr;
    }
    t->baseline = ti.baseline;
    t->capHeight = ti.capHeight;
    texts_.put(key, t);
    return t;
}

const std::string& PixmapLibrary::picturePath(const std::string& asset) {
    auto it = picturePaths_.find(asset);
    if (it == picturePaths_.end()) it = picturePaths_.emplace(asset, resources_.assetPath(asset)).first;
    return it->second;
}

PixmapPtr PixmapLibrary::picture(const std::string& asset, int w, int h, bool fit, Color tintColor, bool* standIn) {
    if (standIn) *standIn = false;
    // A missing file was reported by the resources when they were asked for its path.
    const std::string& path = picturePath(asset);
    if (path.empty()) return nullptr;
    const bool svg = endsWithSvg(path);
    const std::string family = path + (fit ? "|fit|" : "|cover|") + rgbKey(tintColor);
    const std::string key = svg ? family + "|" + std::to_string(w) + "x" + std::to_string(h) : path + "|" + rgbKey(tintColor);
    // Rasterising a screen-sized SVG takes a few hundred milliseconds: off the UI thread.
    constexpr long BackgroundPixels = 512L * 512L;
    const bool inBackground = svg && ready_ && long(w) * long(h) >= BackgroundPixels;
    if (PixmapPtr t = pictures_.find(key)) {
        if (inBackground) remember(family, t);
        return t;
    }
    if (failed_.count(path)) return nullptr;
    if (inBackground) {
        collectFinished();
        if (PixmapPtr t = pictures_.find(key)) {
            remember(family, t);
            return t;
        }
        auto job = pending_.find(key);
        if (job == pending_.end()) {
            // One raster of a picture at a time: a resize drag asks for many sizes, and only the
            // last one counts. One that finished for an earlier size is the nearest stand-in.
            bool busy = false;
            for (auto it = pending_.begin(); it != pending_.end();) {
                if (it->second.family != family) {
                    ++it;
                } else if (it->second.raster.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
                    busy = true;
                    ++it;
                } else {
                    SDL_Surface* done = it->second.raster.get();
                    const std::string doneKey = it->first;
                    it = pending_.erase(it);
                    if (PixmapPtr t = adoptPicture(asset, path, doneKey, done, tintColor)) remember(family, t);
                }
            }
            if (!busy) {
                // The raster is in before the callback runs: whoever it wakes finds it ready.
                std::promise<SDL_Surface*> done;
                Job j{family, asset, path, tintColor, done.get_future(), {}};
                j.worker = std::jthread([done = std::move(done), path, w, h, fit, ready = ready_]() mutable {
                    done.set_value(rasteriseSvg(path, w, h, !fit));
                    ready();
                });
                job = pending_.emplace(key, std::move(j)).first;
            }
        }
        if (job == pending_.end() ||
            job->second.raster.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            auto last = latest_.find(family);
            PixmapPtr old = last == latest_.end() ? nullptr : last->second.pixmap.lock();
            if (standIn) *standIn = old != nullptr;
            return old;
        }
        SDL_Surface* s = job->second.raster.get();
        pending_.erase(job);
        PixmapPtr t = adoptPicture(asset, path, key, s, tintColor);
        if (t) {
            remember(family, t);
            if (latest_.size() > 64) std::erase_if(latest_, [](const auto& e) { return e.second.pixmap.expired(); });
        }
        return t;
    }
    return adoptPicture(asset, path, key, svg ? rasteriseSvg(path, w, h, !fit) : IMG_Load(path.c_str()), tintColor);
}

PixmapPtr PixmapLibrary::adoptPicture(const std::string& asset, const std::string& path, const std::string& key,
                                      SDL_Surface* s, Color tintColor) {
    PixmapPtr t = Pixmap::adopt(s, true);
    if (!t) {
        rememberFailure(path);
        log_.error("picture '" + asset + "' cannot be drawn: " + IMG_GetError());
        return nullptr;
    }
    t->tint(tintColor.r, tintColor.g, tintColor.b);
    pictures_.put(key, t);
    return t;
}

PixmapPtr PixmapLibrary::disc(int radius, Color ink, int quarterW, int quarterH) {
    const bool squeezed = (quarterW > 0 && quarterW != radius) || (quarterH > 0 && quarterH != radius);
    const std::string key = "disc " + std::to_string(radius) + " " + rgbKey(ink);
    if (squeezed) {
        const std::string sizedKey = key + " " + std::to_string(quarterW) + "x" + std::to_string(quarterH);
        if (PixmapPtr t = shapes_.find(sizedKey)) return t;
        PixmapPtr whole = disc(radius, ink);
        PixmapPtr t = whole ? whole->resampled(2 * quarterW, 2 * quarterH) : nullptr;
        if (t) shapes_.put(sizedKey, t);
        return t;
    }
    if (PixmapPtr t = shapes_.find(key)) return t;
    PixmapPtr t = Pixmap::adopt(discSurface(radius, ink), false, true);
    if (t) shapes_.put(key, t);
    return t;
}

PixmapPtr PixmapLibrary::roundedRect(int w, int h, float radius, Color ink) {
    if (w < 1 || h < 1 || w > MaxPicturePx || h > MaxPicturePx) return nullptr;
    const std::string key = "rect " + std::to_string(w) + "x" + std::to_string(h) + " " +
                            std::to_string(std::lround(radius * 4)) + " " + rgbKey(ink);
    if (PixmapPtr t = shapes_.find(key)) return t;
    PixmapPtr t = Pixmap::adopt(roundedRectSurface(w, h, radius, ink), false, true);
    if (t) shapes_.put(key, t);
    return t;
}

}  // namespace grove
