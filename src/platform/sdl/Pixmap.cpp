#include "platform/sdl/Pixmap.hpp"

#include <SDL.h>

#include <algorithm>

#include "platform/sdl/Shapes.hpp"

namespace grove {

namespace {
size_t bytesOf(const Pixmap& p) { return static_cast<size_t>(p.w()) * static_cast<size_t>(p.h()) * 4; }
}  // namespace

std::shared_ptr<Pixmap> Pixmap::adopt(SDL_Surface* surface, bool checkOpaque) {
    if (!surface) return nullptr;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        surface = converted;
        if (!surface) return nullptr;
    }
    std::shared_ptr<Pixmap> p(new Pixmap);
    p->surface_ = surface;
    p->w_ = surface->w;
    p->h_ = surface->h;
    p->opaque_ = checkOpaque && surfaceOpaque(surface);
    return p;
}

Pixmap::~Pixmap() {
    if (texture_) SDL_DestroyTexture(texture_);
    SDL_FreeSurface(surface_);
}

const IRect& Pixmap::ink() {
    if (inkKnown_) return ink_;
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
    if (x1 >= 0) ink_ = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    return ink_;
}

SDL_Texture* Pixmap::texture(SDL_Renderer* renderer) {
    if (!texture_) {
        texture_ = SDL_CreateTextureFromSurface(renderer, surface_);
        if (texture_) {
            SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
        }
    }
    return texture_;
}

void Pixmap::dropTexture() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
}

PixmapCache::PixmapCache(size_t maxEntries, size_t maxBytes)
    : maxEntries_(maxEntries < 1 ? 1 : maxEntries), maxBytes_(maxBytes) {}

PixmapPtr PixmapCache::find(const std::string& key) {
    auto it = map_.find(key);
    if (it == map_.end()) return nullptr;
    ages_.splice(ages_.begin(), ages_, it->second.age);
    return it->second.value;
}

void PixmapCache::drop(std::unordered_map<std::string, Entry>::iterator it) {
    if (it->second.value) bytes_ -= bytesOf(*it->second.value);
    ages_.erase(it->second.age);
    map_.erase(it);
}

void PixmapCache::put(const std::string& key, PixmapPtr p) {
    if (auto it = map_.find(key); it != map_.end()) drop(it);
    ages_.push_front(key);
    if (p) bytes_ += bytesOf(*p);
    map_[key] = {std::move(p), ages_.begin()};
    trim();
}

void PixmapCache::trim() {
    while (map_.size() > 1 && (map_.size() > maxEntries_ || bytes_ > maxBytes_)) drop(map_.find(ages_.back()));
}

void PixmapCache::setMaxBytes(size_t maxBytes) {
    maxBytes_ = maxBytes;
    trim();
}

void PixmapCache::clear() {
    map_.clear();
    ages_.clear();
    bytes_ = 0;
}

}  // namespace grove
