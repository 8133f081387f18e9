/*
 * Measures the ink of a single unwrapped text by drawing it and scanning the alpha of its pixels.
 * A call rounds the size, looks for a kept answer under the face's key plus the text, and
 * rasterises only on a miss. The map and the age list change together: each kept answer holds its
 * key's place in the list, so a hit moves to the front without a search and eviction takes the
 * back.
 */
#include "platform/sdl/SdlTextMetrics.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl/TextRasterizer.hpp"

namespace grove {

SdlTextMetrics::SdlTextMetrics(FontLibrary& fonts, size_t maxKept) : fonts_(fonts), maxKept_(std::max<size_t>(1, maxKept)) {}

std::optional<TextInk> SdlTextMetrics::measure(const std::string& font, const std::string& utf8, float px) {
    // 15.6 and 16.2 both measure at 16.
    const int size = std::clamp(static_cast<int>(std::lround(px)), 1, 4096);
    const FontLibrary::Face face = fonts_.face(font, float(size));
    if (!face.font) return std::nullopt;
    std::string key = face.key + "|" + utf8;
    if (auto it = kept_.find(key); it != kept_.end()) {
        ages_.splice(ages_.begin(), ages_, it->second.age);
        return it->second.ink;
    }

    TTF_Font* fallback = font.empty() ? nullptr : fonts_.caption(float(size)).font;
    const TextImage ti = rasterizeText(utf8, face.font, fallback, 0, HAlign::Left, Color{1, 1, 1, 1});
    TextInk ink;
    ink.capHeight = float(ti.capHeight);
    if (SDL_Surface* s = ti.surface) {
        ink.advance = float(s->w);
        // Bounds start inside out, so a surface with no counted pixel, or one that cannot be
        // locked, leaves maxX at -1 and the box untouched.
        int minX = s->w, minY = s->h, maxX = -1, maxY = -1;
        if (SDL_LockSurface(s) == 0) {
            for (int y = 0; y < s->h; ++y) {
                const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
                for (int x = 0; x < s->w; ++x)
                    if ((row[x] >> 24) > 24) {  // faint antialiasing fringes do not count as ink
                        minX = std::min(minX, x);
                        maxX = std::max(maxX, x);
                        minY = std::min(minY, y);
                        maxY = std::max(maxY, y);
                    }
            }
            SDL_UnlockSurface(s);
        }
        if (maxX >= 0) {
            ink.left = float(minX);
            // Right and bottom are exclusive: ink in columns 2 to 9 gives left 2 and right 10.
            ink.right = float(maxX + 1);
            ink.top = float(minY - ti.baseline);
            ink.bottom = float(maxY + 1 - ti.baseline);
        }
        SDL_FreeSurface(s);
    }

    // The list takes its copy before the key is moved into the map.
    ages_.push_front(key);
    kept_[std::move(key)] = {ink, ages_.begin()};
    while (kept_.size() > maxKept_) {
        kept_.erase(ages_.back());
        ages_.pop_back();
    }
    return ink;
}

}  // namespace grove
