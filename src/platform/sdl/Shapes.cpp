#include "platform/sdl/Shapes.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace grove {

namespace {

// Coverage of the pixel whose centre is `d` pixels from a rim of radius r (inside when d < r).
inline Uint32 rimPixel(float r, float d) {
    const float cover = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
    return (static_cast<Uint32>(std::lround(cover * 255.0f)) << 24) | 0x00FFFFFFu;
}

SDL_Surface* blank(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s) SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    return s;
}

}  // namespace

SDL_Surface* discSurface(int radius) {
    radius = std::max(1, radius);
    const int size = 2 * radius;
    SDL_Surface* s = blank(size, size);
    if (!s) return nullptr;
    for (int y = 0; y < size; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < size; ++x)
            row[x] = rimPixel(float(radius), std::hypot(x + 0.5f - radius, y + 0.5f - radius));
    }
    return s;
}

SDL_Surface* roundedRectSurface(int w, int h, float radius) {
    w = std::max(1, w);
    h = std::max(1, h);
    radius = std::clamp(radius, 0.0f, std::min(w, h) / 2.0f);
    SDL_Surface* s = blank(w, h);
    if (!s) return nullptr;
    const float hw = w / 2.0f, hh = h / 2.0f;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        const float dy = std::max(0.0f, std::fabs(y + 0.5f - hh) - (hh - radius));
        for (int x = 0; x < w; ++x) {
            const float dx = std::max(0.0f, std::fabs(x + 0.5f - hw) - (hw - radius));
            row[x] = (dx > 0 && dy > 0) ? rimPixel(radius, std::hypot(dx, dy)) : 0xFFFFFFFFu;
        }
    }
    return s;
}

bool surfaceOpaque(SDL_Surface* s) {
    if (!s || s->format->BytesPerPixel != 4 || !s->format->Amask) return s && !s->format->Amask;
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    bool opaque = true;
    const Uint32 mask = s->format->Amask;
    for (int y = 0; y < s->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & mask) != mask) {
                opaque = false;
                break;
            }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return opaque;
}

}  // namespace grove
