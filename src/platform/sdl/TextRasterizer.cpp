#include "platform/sdl/TextRasterizer.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace grove {

namespace {

// Decodes the code point at text[i] and moves i past it; malformed bytes read as U+FFFD.
uint32_t nextCodepoint(const std::string& text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    if (c < 0x80) {
        ++i;
        return c;
    }
    const int extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
        ++i;
        return 0xFFFD;
    }
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

SDL_Surface* toArgb(SDL_Surface* s) {
    if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return c;
}

int capHeightOf(TTF_Font* font) {
    int minx, maxx, miny, maxy, advance;
    if (TTF_GlyphIsProvided32(font, '0') && TTF_GlyphMetrics32(font, '0', &minx, &maxx, &miny, &maxy, &advance) == 0 &&
        maxy > 0)
        return maxy;
    return static_cast<int>(std::lround(TTF_FontAscent(font) * 0.7));
}

struct Run {
    TTF_Font* font;
    std::string text;
};

}  // namespace

TextImage rasterizeText(const std::string& utf8, TTF_Font* font, TTF_Font* fallback, int wrapPx, HAlign align,
                        Color color) {
    TextImage out;
    auto channel = [](float v) { return static_cast<Uint8>(std::clamp(std::lround(v * 255.0f), 0L, 255L)); };
    const SDL_Color ink{channel(color.r), channel(color.g), channel(color.b), 255};
    if (!font && fallback) std::swap(font, fallback);
    if (!font || utf8.empty()) return out;
    out.capHeight = capHeightOf(font);

    // Split into runs by the font that has each code point.
    std::vector<Run> runs;
    bool lineFeed = false;
    for (size_t i = 0; i < utf8.size();) {
        const size_t start = i;
        const uint32_t cp = nextCodepoint(utf8, i);
        if (cp == '\n') lineFeed = true;
        TTF_Font* f = font;
        if (fallback && cp >= 0x20 && !TTF_GlyphIsProvided32(font, cp) && TTF_GlyphIsProvided32(fallback, cp))
            f = fallback;
        if (runs.empty() || runs.back().font != f) runs.push_back({f, {}});
        runs.back().text.append(utf8, start, i - start);
    }

    if (wrapPx > 0 || lineFeed) {
        TTF_Font* f = runs.size() > 1 ? fallback : runs.front().font;
        TTF_SetFontWrappedAlign(f, align == HAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                   : align == HAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                            : TTF_WRAPPED_ALIGN_CENTER);
        out.surface = toArgb(TTF_RenderUTF8_Blended_Wrapped(f, utf8.c_str(), ink, static_cast<Uint32>(std::max(0, wrapPx))));
        out.baseline = TTF_FontAscent(f);
        return out;
    }
    if (runs.size() == 1) {
        out.surface = toArgb(TTF_RenderUTF8_Blended(runs[0].font, utf8.c_str(), ink));
        out.baseline = TTF_FontAscent(runs[0].font);
        return out;
    }

    // Mixed fonts: each run on its own, then side by side on the highest ascent's baseline.
    std::vector<SDL_Surface*> parts;
    int width = 0, height = 0, baseline = 0;
    for (const Run& r : runs) baseline = std::max(baseline, TTF_FontAscent(r.font));
    for (const Run& r : runs) {
        SDL_Surface* s = toArgb(TTF_RenderUTF8_Blended(r.font, r.text.c_str(), ink));
        parts.push_back(s);
        if (!s) continue;
        width += s->w;
        height = std::max(height, baseline - TTF_FontAscent(r.font) + s->h);
    }
    if (width > 0 && height > 0)
        out.surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out.surface) {
        SDL_FillRect(out.surface, nullptr, 0);
        int x = 0;
        for (size_t i = 0; i < parts.size(); ++i) {
            if (!parts[i]) continue;
            SDL_SetSurfaceBlendMode(parts[i], SDL_BLENDMODE_NONE);
            SDL_Rect at{x, baseline - TTF_FontAscent(runs[i].font), parts[i]->w, parts[i]->h};
            SDL_BlitSurface(parts[i], nullptr, out.surface, &at);
            x += parts[i]->w;
        }
    }
    for (SDL_Surface* s : parts) SDL_FreeSurface(s);
    out.baseline = baseline;
    return out;
}

}  // namespace grove
