#include "platform/sdl/Shapes.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace grove {

namespace {

Uint32 rgbOf(Color c) {
    auto ch = [](float v) { return static_cast<Uint32>(std::clamp(std::lround(v * 255.0f), 0L, 255L)); };
    return ch(c.r) << 16 | ch(c.g) << 8 | ch(c.b);
}

// The pixel whose centre is `d` pixels from a rim of radius r (inside when d < r), covered
// that much.
inline Uint32 rimPixel(float r, float d, Uint32 rgb) {
    const float cover = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
    return (static_cast<Uint32>(std::lround(cover * 255.0f)) << 24) | rgb;
}

SDL_Surface* blank(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s) SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    return s;
}

}  // namespace

SDL_Surface* discSurface(int radius, Color ink) {
    const Uint32 rgb = rgbOf(ink);
    radius = std::max(1, radius);
    const int size = 2 * radius;
    SDL_Surface* s = blank(size, size);
    if (!s) return nullptr;
    for (int y = 0; y < size; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < size; ++x)
            row[x] = rimPixel(float(radius), std::hypot(x + 0.5f - radius, y + 0.5f - radius), rgb);
    }
    return s;
}

SDL_Surface* roundedRectSurface(int w, int h, float radius, Color ink) {
    const Uint32 rgb = rgbOf(ink);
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
            row[x] = (dx > 0 && dy > 0) ? rimPixel(radius, std::hypot(dx, dy), rgb) : 0xFF000000u | rgb;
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
