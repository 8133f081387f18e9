#include "platform/sdl/TextRasterizer.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/TextFlow.hpp"
#include "platform/Utf8.hpp"

namespace grove {

namespace {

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

// No text image is taller or wider than this: lines past it are not drawn (no screen shows
// them), so a text of any length costs a bounded raster.
constexpr int MaxTextPx = 8192;

float widthOf(TTF_Font* f, std::string_view piece) {
    int w = 0, h = 0;
    if (piece.empty()) return 0.0f;
    TTF_SizeUTF8(f, std::string(piece).c_str(), &w, &h);
    return float(w);
}

struct Run {
    TTF_Font* font;
    std::string text;
};

// Lines broken as the layout's estimate breaks them (TextFlow), evened out so that no paragraph
// ends on a lone word where the width allows better (the same number of lines, so the estimate
// still holds), drawn one by one and stacked a line skip apart, each aligned within the widest;
// no more lines than MaxTextPx holds.
SDL_Surface* renderWrapped(const std::string& utf8, TTF_Font* f, int wrapPx, HAlign align, SDL_Color ink) {
    const auto measure = [f](std::string_view piece) { return widthOf(f, piece); };
    const float width = float(wrapPx > 0 ? std::min(wrapPx, MaxTextPx) : MaxTextPx);
    const int skip = std::max(1, TTF_FontLineSkip(f));
    const size_t maxLines = size_t(std::max(1, (MaxTextPx - TTF_FontHeight(f)) / skip + 1));
    std::vector<SDL_Surface*> lines;
    int widest = 0;
    for (size_t start = 0; lines.size() < maxLines;) {
        const size_t end = utf8.find('\n', start);
        const std::string_view para =
            std::string_view(utf8).substr(start, end == std::string::npos ? std::string::npos : end - start);
        for (const TextLine& l : wrapBalanced(para, width, measure, maxLines - lines.size())) {
            SDL_Surface* s = nullptr;
            if (l.end > l.begin) s = toArgb(TTF_RenderUTF8_Blended(f, std::string(para.substr(l.begin, l.end - l.begin)).c_str(), ink));
            if (s) widest = std::max(widest, s->w);
            lines.push_back(s);
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    const int height = int(lines.size() - 1) * skip + TTF_FontHeight(f);
    SDL_Surface* out = widest > 0 ? SDL_CreateRGBSurfaceWithFormat(0, widest, height, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    if (out) SDL_FillRect(out, nullptr, 0);
    for (size_t i = 0; i < lines.size(); ++i) {
        SDL_Surface* s = lines[i];
        if (!s) continue;
        if (out) {
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            const int x = align == HAlign::Left ? 0 : align == HAlign::Right ? widest - s->w : (widest - s->w) / 2;
            SDL_Rect at{x, int(i) * skip, s->w, s->h};
            SDL_BlitSurface(s, nullptr, out, &at);
        }
        SDL_FreeSurface(s);
    }
    return out;
}

}  // namespace

TextImage rasterizeText(const std::string& all, TTF_Font* font, TTF_Font* fallback, int wrapPx, HAlign align,
                        Color color) {
    TextImage out;
    auto channel = [](float v) { return static_cast<Uint8>(std::clamp(std::lround(v * 255.0f), 0L, 255L)); };
    const SDL_Color ink{channel(color.r), channel(color.g), channel(color.b), 255};
    if (!font && fallback) std::swap(font, fallback);
    if (!font || all.empty()) return out;
    out.capHeight = capHeightOf(font);

    const bool lineFeed = all.find('\n') != std::string::npos;
    // One line is drawn no wider than MaxTextPx: what lies past it is cut before it is drawn.
    std::string_view text = all;
    if (wrapPx <= 0 && !lineFeed && text.size() > 256) {
        const auto measure = [font](std::string_view piece) { return widthOf(font, piece); };
        const std::vector<TextLine> first = wrapParagraph(text, float(MaxTextPx), measure, 1);
        if (!first.empty() && first[0].end < text.size()) text = text.substr(0, first[0].end);
    }

    // Split into runs by the font that has each code point.
    std::vector<Run> runs;
    for (size_t i = 0; i < text.size();) {
        const size_t start = i;
        const utf8::Decoded d = utf8::decodeAt(text, i);
        const uint32_t cp = d.cp;
        i += d.length;
        TTF_Font* f = font;
        if (fallback && cp >= 0x20 && !TTF_GlyphIsProvided32(font, cp) && TTF_GlyphIsProvided32(fallback, cp))
            f = fallback;
        if (runs.empty() || runs.back().font != f) runs.push_back({f, {}});
        runs.back().text.append(text.substr(start, i - start));
    }

    if (wrapPx > 0 || lineFeed) {
        TTF_Font* f = runs.size() > 1 ? fallback : runs.front().font;
        out.surface = toArgb(renderWrapped(all, f, wrapPx, align, ink));
        out.baseline = TTF_FontAscent(f);
        return out;
    }
    if (runs.size() == 1) {
        out.surface = toArgb(TTF_RenderUTF8_Blended(runs[0].font, runs[0].text.c_str(), ink));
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
