#include "platform/sdl/PixmapLibrary.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/Hash.hpp"
#include "platform/posix/StopSignals.hpp"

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

// Why an SVG file is too heavy to hand to the rasteriser ("" when it is not): its size, or
// its number of elements, read without parsing it.
std::string svgTooHeavy(const std::string& path) {
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(path, ec);
    if (ec) return "";  // the rasteriser reports what it cannot read
    if (bytes > PixmapLibrary::MaxSvgBytes)
        return std::to_string(bytes) + " bytes, more than " + std::to_string(PixmapLibrary::MaxSvgBytes);
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t elements = size_t(std::count(text.begin(), text.end(), '<'));
    if (elements > PixmapLibrary::MaxSvgElements)
        return std::to_string(elements) + " elements, more than " + std::to_string(PixmapLibrary::MaxSvgElements);
    return "";
}

std::string rgbKey(Color c) {
    return std::to_string(std::lround(c.r * 255)) + "," + std::to_string(std::lround(c.g * 255)) + "," +
           std::to_string(std::lround(c.b * 255));
}

}  // namespace

struct PixmapLibrary::Task {
    std::mutex m;
    SDL_Surface* raster = nullptr;
    bool done = false, abandoned = false;
    std::function<void()> ready;  // called under the lock, so never after abandon()

    void abandon() {
        std::lock_guard lock(m);
        abandoned = true;
        if (raster) SDL_FreeSurface(raster);
        raster = nullptr;
        ready = nullptr;
    }
};

PixmapLibrary::PixmapLibrary(Log& log, TextResources& resources, FontLibrary& fonts)
    : log_(log), resources_(resources), fonts_(fonts) {}

PixmapLibrary::~PixmapLibrary() {
    // Workers still busy are left to end on their own: they free what they make.
    for (auto& [key, job] : pending_) job.task->abandon();
}

PixmapLibrary::Job PixmapLibrary::startRaster(const std::string& family, const std::string& asset,
                                              const std::string& path, Color tint, int w, int h, bool fit,
                                              bool notify) {
    auto task = std::make_shared<Task>();
    if (notify) task->ready = ready_;  // only a raster that nobody waits for says when it is in
    // Detached: a picture that takes minutes must not hold the app, nor its end.
    std::thread([task, path, w, h, fit] {
        SDL_Surface* s = rasteriseSvg(path, w, h, !fit);
        std::lock_guard lock(task->m);
        if (task->abandoned) {
            if (s) SDL_FreeSurface(s);
            return;
        }
        task->raster = s;
        task->done = true;
        if (task->ready) task->ready();
    }).detach();
    return Job{family, asset, path, tint, std::move(task), std::chrono::steady_clock::now()};
}

bool PixmapLibrary::finished(const Job& j) {
    std::lock_guard lock(j.task->m);
    return j.task->done;
}

bool PixmapLibrary::overDeadline(const Job& j) const {
    return std::chrono::steady_clock::now() - j.started > deadline_;
}

SDL_Surface* PixmapLibrary::take(Job& j) {
    std::lock_guard lock(j.task->m);
    SDL_Surface* s = j.task->raster;
    j.task->raster = nullptr;
    return s;
}

void PixmapLibrary::refuseLate(Job& j) {
    j.task->abandon();
    refused_.insert(j.path);
    log_.error("picture '" + j.asset + "' took longer than " + std::to_string(deadline_.count()) +
               " ms to draw: refused");
}

void PixmapLibrary::clear() {
    textSlots_ = {};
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
    textSlots_ = {};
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
        if (!finished(it->second)) {
            if (overDeadline(it->second)) {
                refuseLate(it->second);
                it = pending_.erase(it);
            } else {
                ++it;
            }
            continue;
        }
        Job job = std::move(it->second);
        const std::string key = it->first;
        it = pending_.erase(it);
        if (PixmapPtr t = adoptPicture(job.asset, job.path, key, take(job), job.tint)) remember(job.family, t);
    }
}

void PixmapLibrary::remember(const std::string& family, const PixmapPtr& p) {
    latest_[family] = {p, ++seq_};
    standIns_.erase(family);  // the cache holds the newer one
}

PixmapPtr PixmapLibrary::text(const DisplayItem& l, int px, int wrapPx) {
    // A run drawn before is found again without making its key: a card's digits come back on
    // every flip, and a flap that unfolds asks for its text anew.
    const uint64_t rgb = uint64_t(std::lround(l.color.r * 255)) << 32 | uint64_t(std::lround(l.color.g * 255)) << 16 |
                         uint64_t(std::lround(l.color.b * 255));
    const uint64_t h = Hasher().add(l.font).add(l.text).add(px).add(wrapPx).add(l.hAlign).add(rgb).h;
    TextSlot& slot = textSlots_[h % textSlots_.size()];
    if (slot.hash == h && slot.px == px && slot.wrap == wrapPx && slot.align == l.hAlign && slot.rgb == rgb &&
        slot.font == l.font && slot.text == l.text)
        if (PixmapPtr t = texts_.find(slot.key)) return t;  // still kept: found as any look-up
    std::string key;
    PixmapPtr t = textFromCache(l, px, wrapPx, key);
    if (t) slot = {h, l.font, l.text, px, wrapPx, l.hAlign, rgb, std::move(key)};
    return t;
}

PixmapPtr PixmapLibrary::textFromCache(const DisplayItem& l, int px, int wrapPx, std::string& key) {
    const FontLibrary::Face face = fonts_.face(l.font, float(px));
    if (!face.font) return nullptr;
    key = face.key + "|" + std::to_string(wrapPx) + "|" + std::to_string(int(l.hAlign)) + "|" +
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
    if (it == picturePaths_.end()) {
        it = picturePaths_.emplace(asset, resources_.assetPath(asset)).first;
        // Looked at once per picture: one too heavy to draw in time is not tried at all.
        if (!it->second.empty() && endsWithSvg(it->second)) {
            const std::string why = svgTooHeavy(it->second);
            if (!why.empty()) {
                refused_.insert(it->second);
                log_.error("picture '" + asset + "' is too heavy to draw (" + why + "): refused");
            }
        }
    }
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
    if (failed_.count(path) || refused_.count(path)) return nullptr;
    if (inBackground) {
        collectFinished();
        if (PixmapPtr t = pictures_.find(key)) {
            remember(family, t);
            return t;
        }
        if (refused_.count(path)) return nullptr;  // collectFinished found it late
        auto job = pending_.find(key);
        if (job == pending_.end()) {
            // One raster of a picture at a time: a resize drag asks for many sizes, and only the
            // last one counts. One that finished for an earlier size is the nearest stand-in.
            bool busy = false;
            for (auto it = pending_.begin(); it != pending_.end();) {
                if (it->second.family != family) {
                    ++it;
                } else if (!finished(it->second)) {
                    busy = true;
                    ++it;
                } else {
                    SDL_Surface* done = take(it->second);
                    const std::string doneKey = it->first;
                    it = pending_.erase(it);
                    if (PixmapPtr t = adoptPicture(asset, path, doneKey, done, tintColor)) remember(family, t);
                }
            }
            if (!busy) job = pending_.emplace(key, startRaster(family, asset, path, tintColor, w, h, fit, true)).first;
        }
        if (job == pending_.end() || !finished(job->second)) {
            auto last = latest_.find(family);
            PixmapPtr old = last == latest_.end() ? nullptr : last->second.pixmap.lock();
            if (standIn) *standIn = old != nullptr;
            return old;
        }
        SDL_Surface* s = take(job->second);
        pending_.erase(job);
        PixmapPtr t = adoptPicture(asset, path, key, s, tintColor);
        if (t) {
            remember(family, t);
            if (latest_.size() > 64) std::erase_if(latest_, [](const auto& e) { return e.second.pixmap.expired(); });
        }
        return t;
    }
    if (!svg) return adoptPicture(asset, path, key, IMG_Load(path.c_str()), tintColor);
    // Drawn now, for a frame that must be complete: waited for, but only up to the deadline,
    // and not past a stop signal.
    Job j = startRaster(family, asset, path, tintColor, w, h, fit, false);
    while (!finished(j)) {
        if (stopsignals::received()) {
            j.task->abandon();
            return nullptr;
        }
        if (overDeadline(j)) {
            refuseLate(j);
            return nullptr;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return adoptPicture(asset, path, key, take(j), tintColor);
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

namespace {
// Appends the decimal digits of v (no allocation once the key has its room).
void appendInt(std::string& s, long v) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    s.append(buf, r.ptr);
}
}  // namespace

PixmapPtr PixmapLibrary::disc(int radius, Color ink, int quarterW, int quarterH) {
    const bool squeezed = (quarterW > 0 && quarterW != radius) || (quarterH > 0 && quarterH != radius);
    // Asked for by every rounded panel that is measured, each frame of a fold: the key is made
    // in a buffer kept for it, so a disc found costs no allocation.
    std::string& key = discKey_;
    key.assign("disc ");
    appendInt(key, radius);
    key += ' ';
    appendInt(key, std::lround(ink.r * 255));
    key += ',';
    appendInt(key, std::lround(ink.g * 255));
    key += ',';
    appendInt(key, std::lround(ink.b * 255));
    if (squeezed) {
        key += ' ';
        appendInt(key, quarterW);
        key += 'x';
        appendInt(key, quarterH);
        if (PixmapPtr t = shapes_.find(key)) return t;
        const std::string sizedKey = key;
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
