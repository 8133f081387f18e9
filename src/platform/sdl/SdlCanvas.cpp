#include "platform/sdl/SdlCanvas.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace grove {

namespace {

constexpr float SnapTolerance = 0.015f;

Uint8 channel(float v) { return static_cast<Uint8>(std::clamp<long>(std::lround(v * 255.0f), 0, 255)); }
SDL_Color sdlColor(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }
SDL_Rect sdlRect(const IRect& r) { return {r.x, r.y, r.w, r.h}; }

// Whole-pixel rectangle from rounded edges.
IRect edges(float x0, float y0, float x1, float y1) {
    const int l = static_cast<int>(std::lround(std::min(x0, x1))), r = static_cast<int>(std::lround(std::max(x0, x1)));
    const int t = static_cast<int>(std::lround(std::min(y0, y1))), b = static_cast<int>(std::lround(std::max(y0, y1)));
    return {l, t, r - l, b - t};
}

bool near(float drawn, int texture) { return std::fabs(drawn - texture) <= std::max(1.0f, texture * SnapTolerance); }

// Tint; an opaque texture drawn at full alpha is copied without blending.
void modulate(const CachedTexture& t, Color c) {
    const SDL_Color s = sdlColor(c);
    SDL_SetTextureColorMod(t.texture, s.r, s.g, s.b);
    SDL_SetTextureAlphaMod(t.texture, s.a);
    SDL_SetTextureBlendMode(t.texture, t.opaque && s.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

// Unrotated placement of a w x h texture in `local`: 1:1 when close to its own size.
IRect placeUnrotated(const RectF& local, const Pose& p, int w, int h) {
    const float x = p.tx + p.sx * local.x, y = p.ty + p.sy * local.y;
    const float dw = p.sx * local.w, dh = p.sy * local.h;
    if (near(dw, w) && near(dh, h))
        return {static_cast<int>(std::lround(x + (dw - w) / 2)), static_cast<int>(std::lround(y + (dh - h) / 2)), w, h};
    return edges(x, y, x + dw, y + dh);
}

}  // namespace

Pose poseOf(const Affine& m) {
    Pose p;
    const float det = m.a * m.d - m.b * m.c;
    p.sx = m.scaleX();
    if (!(det > 1e-9f) || !(p.sx > 1e-6f)) return p;
    p.sy = det / p.sx;
    p.degrees = m.rotationDegrees();
    p.rotated = std::fabs(std::remainder(p.degrees, 360.0f)) > 0.01f;
    p.tx = m.tx;
    p.ty = m.ty;
    p.visible = p.sy > 1e-6f;
    return p;
}

IRect screenBox(const RectF& local, const Affine& m) {
    const Vec2 pts[4] = {m.apply({local.x, local.y}), m.apply({local.x + local.w, local.y}),
                         m.apply({local.x, local.y + local.h}), m.apply({local.x + local.w, local.y + local.h})};
    float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
    for (const Vec2& q : pts) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    if (!poseOf(m).rotated) return edges(x0, y0, x1, y1);
    const int l = static_cast<int>(std::floor(x0)), t = static_cast<int>(std::floor(y0));
    return {l, t, static_cast<int>(std::ceil(x1)) - l, static_cast<int>(std::ceil(y1)) - t};
}

IRect copyBox(const RectF& local, const Affine& m, int w, int h) {
    const Pose p = poseOf(m);
    if (!p.visible) return {};
    if (!p.rotated) return placeUnrotated(local, p, w, h);
    return screenBox(local, m);
}

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, SDL_Surface* target)
    : renderer_(renderer),
      target_(target),
      direct_(target && target->format->BytesPerPixel == 4 && target->format->Rmask == 0xFF0000 &&
              target->format->Gmask == 0xFF00 && target->format->Bmask == 0xFF && !SDL_MUSTLOCK(target)),
      clip_{0, 0, target ? target->w : 0, target ? target->h : 0} {}

void SdlCanvas::setClip(const IRect& r) {
    clip_ = intersect(r, {0, 0, target_->w, target_->h});
    const SDL_Rect s = sdlRect(r);
    SDL_RenderSetClipRect(renderer_, &s);
}

void SdlCanvas::clear(const IRect& r) { fillScreen(r, {0, 0, 0, 1}); }

void SdlCanvas::fillScreen(const IRect& r, Color c) {
    if (r.empty()) return;
    const SDL_Color s = sdlColor(c);
    if (direct_) {
        const IRect a = intersect(r, clip_);
        if (a.empty() || s.a == 0) return;
        SDL_RenderFlush(renderer_);  // what was drawn before lies below
        const Uint32 rgb = Uint32(s.r) << 16 | Uint32(s.g) << 8 | s.b;
        // Source over destination, red and blue side by side in one multiply.
        const Uint32 alpha = s.a + (s.a >> 7), rest = 256 - alpha;  // 0..256
        const Uint32 rb = (rgb & 0xFF00FF) * alpha, g = (rgb & 0xFF00) * alpha;
        for (int y = a.y; y < a.bottom(); ++y) {
            Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target_->pixels) + y * target_->pitch) + a.x;
            if (s.a == 255) {
                std::fill_n(row, a.w, 0xFF000000u | rgb);
                continue;
            }
            for (int x = 0; x < a.w; ++x) {
                const Uint32 d = row[x];
                row[x] = 0xFF000000u | ((((d & 0xFF00FF) * rest + rb) >> 8) & 0xFF00FF) |
                         ((((d & 0xFF00) * rest + g) >> 8) & 0xFF00);
            }
        }
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, s.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
    const SDL_Rect rect = sdlRect(r);
    SDL_RenderFillRect(renderer_, &rect);
}

void SdlCanvas::copyScreen(const CachedTexture& t, const IRect& src, const IRect& dst, Color c) {
    if (!t.texture || dst.empty() || src.empty()) return;
    modulate(t, c);
    const SDL_Rect s = sdlRect(src), d = sdlRect(dst);
    SDL_RenderCopy(renderer_, t.texture, &s, &d);
}

void SdlCanvas::fill(const RectF& local, const Affine& m, Color c) {
    const Pose p = poseOf(m);
    if (!p.visible) return;
    if (!p.rotated) {
        fillScreen(screenBox(local, m), c);
        return;
    }
    const SDL_Color col = sdlColor(c);
    const Vec2 q[4] = {m.apply({local.x, local.y}), m.apply({local.x + local.w, local.y}),
                       m.apply({local.x + local.w, local.y + local.h}), m.apply({local.x, local.y + local.h})};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {{q[i].x, q[i].y}, col, {0, 0}};
    const int order[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, v, 4, order, 6);
}

void SdlCanvas::copy(const CachedTexture& t, const RectF& local, const Affine& m, Color c) {
    const Pose p = poseOf(m);
    if (!t.texture || !p.visible) return;
    modulate(t, c);
    if (!p.rotated) {
        const SDL_Rect d = sdlRect(placeUnrotated(local, p, t.w, t.h));
        if (d.w > 0 && d.h > 0) SDL_RenderCopy(renderer_, t.texture, nullptr, &d);
        return;
    }
    // SDL turns the rectangle clockwise about `centre`, given from its top-left corner: here the
    // point where the node's origin lands, so the turn is about the node's own frame.
    const SDL_FRect d{p.tx + p.sx * local.x, p.ty + p.sy * local.y, p.sx * local.w, p.sy * local.h};
    const SDL_FPoint centre{-p.sx * local.x, -p.sy * local.y};
    SDL_RenderCopyExF(renderer_, t.texture, nullptr, &d, -p.degrees, &centre, SDL_FLIP_NONE);
}

void SdlCanvas::fan(const CachedTexture* t, const RectF& local, const Affine& m, Color c, float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0 || !poseOf(m).visible || (t && !t->texture)) return;
    const float hw = local.w / 2, hh = local.h / 2;
    if (hw <= 0 || hh <= 0) return;
    const Vec2 centre{local.x + hw, local.y + hh};
    // Where the ray at `deg` (clockwise from straight up) leaves the rectangle.
    auto rim = [&](float deg) {
        const float r = deg * 3.14159265358979f / 180.0f;
        const float dx = std::sin(r), dy = -std::cos(r);
        const float k = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e9f,
                                 std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e9f);
        return Vec2{centre.x + dx * k, centre.y + dy * k};
    };
    const float end = amount * 360.0f;
    const float corner = std::atan2(hw, hh) * 180.0f / 3.14159265358979f;  // top-right corner's angle
    std::vector<Vec2> edge{rim(0)};
    for (float a : {corner, 180 - corner, 180 + corner, 360 - corner})
        if (a < end) edge.push_back(rim(a));
    edge.push_back(rim(end));

    const SDL_Color col = sdlColor(c);
    auto vertex = [&](Vec2 q) {
        const Vec2 s = m.apply(q);
        return SDL_Vertex{{s.x, s.y}, col, {(q.x - local.x) / local.w, (q.y - local.y) / local.h}};
    };
    std::vector<SDL_Vertex> v;
    v.reserve(edge.size() * 3);
    for (size_t i = 0; i + 1 < edge.size(); ++i) {
        v.push_back(vertex(centre));
        v.push_back(vertex(edge[i]));
        v.push_back(vertex(edge[i + 1]));
    }
    SDL_Texture* tex = t ? t->texture : nullptr;
    if (tex) {
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, tex, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

}  // namespace grove
