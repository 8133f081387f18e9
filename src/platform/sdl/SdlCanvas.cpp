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

int round(float v) { return static_cast<int>(std::lround(v)); }

// Whole-pixel span from rounded edges.
void span(float a, float b, int& at, int& length) {
    at = round(std::min(a, b));
    length = round(std::max(a, b)) - at;
}

bool near(float drawn, int size) { return std::fabs(drawn - size) <= std::max(1.0f, size * SnapTolerance); }

// Unrotated placement of a w x h pixmap in `local`, each axis 1:1 when close to its own size.
IRect placeUnrotated(const RectF& local, const Pose& p, int w, int h) {
    const float x = p.tx + p.sx * local.x, y = p.ty + p.sy * local.y;
    const float dw = p.sx * local.w, dh = p.sy * local.h;
    IRect r;
    if (near(dw, w)) {
        r.x = round(x + (dw - w) / 2);
        r.w = w;
    } else {
        span(x, x + dw, r.x, r.w);
    }
    if (near(dh, h)) {
        r.y = round(y + (dh - h) / 2);
        r.h = h;
    } else {
        span(y, y + dh, r.y, r.h);
    }
    return r;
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
    IRect r;
    if (!poseOf(m).rotated) {
        span(x0, x1, r.x, r.w);
        span(y0, y1, r.y, r.h);
        return r;
    }
    r.x = static_cast<int>(std::floor(x0));
    r.y = static_cast<int>(std::floor(y0));
    r.w = static_cast<int>(std::ceil(x1)) - r.x;
    r.h = static_cast<int>(std::ceil(y1)) - r.y;
    return r;
}

namespace {
// From the pixmap's pixel coordinates to the screen, for drawing it into `local`.
Affine pixmapToScreen(const Pixmap& px, const RectF& local, const Affine& m) {
    return m * Affine::translate(local.x, local.y) * Affine::scale(local.w / px.w(), local.h / px.h());
}
}  // namespace

IRect copyBox(Pixmap& px, const RectF& local, const Affine& m) {
    const Pose p = poseOf(m);
    const IRect ink = px.ink();
    if (!p.visible || ink.empty()) return {};
    if (!p.rotated) {
        const IRect d = placeUnrotated(local, p, px.w(), px.h());
        if (d.w == px.w() && d.h == px.h()) return {d.x + ink.x, d.y + ink.y, ink.w, ink.h};
        if (d.w == px.w()) return {d.x + ink.x, d.y, ink.w, d.h};
    }
    // Sampling mixes in the texels next to the ink: half a source pixel, however large drawn.
    const Affine toScreen = pixmapToScreen(px, local, m);
    return intersect(screenBox({ink.x - 0.5f, ink.y - 0.5f, ink.w + 1.0f, ink.h + 1.0f}, toScreen),
                     screenBox({0, 0, float(px.w()), float(px.h())}, toScreen));
}

IRect opaqueBox(Pixmap& px, const RectF& local, const Affine& m) {
    const Pose p = poseOf(m);
    if (!p.visible || p.rotated || !px.opaque()) return {};
    const IRect d = placeUnrotated(local, p, px.w(), px.h());
    if (d.w == px.w()) return d;  // copied, or stretched along y from opaque rows
    // A scaled copy: every pixel whose centre is inside, less one for rounding.
    const IRect inner = screenBox({0, 0, float(px.w()), float(px.h())}, pixmapToScreen(px, local, m));
    return inner.w > 2 && inner.h > 2 ? IRect{inner.x + 1, inner.y + 1, inner.w - 2, inner.h - 2} : IRect{};
}

bool copyStrips(Pixmap& px, const RectF& local, const Affine& m, IRect* out, int count) {
    const Pose p = poseOf(m);
    const IRect ink = px.ink();
    if (!p.visible || !p.rotated || ink.empty() || count < 1) return false;
    const Affine toScreen = pixmapToScreen(px, local, m);
    const bool tall = ink.h >= ink.w;
    const float length = float(tall ? ink.h : ink.w) / count;
    for (int i = 0; i < count; ++i) {
        const RectF strip = tall ? RectF{ink.x - 0.5f, ink.y - 0.5f + i * length, ink.w + 1.0f, length + 1.0f}
                                 : RectF{ink.x - 0.5f + i * length, ink.y - 0.5f, length + 1.0f, ink.h + 1.0f};
        out[i] = screenBox(strip, toScreen);
    }
    return true;
}

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, SDL_Surface* target)
    : renderer_(renderer),
      target_(target),
      screen_{static_cast<uint32_t*>(target->pixels), target->pitch / 4, target->w, target->h},
      direct_(target->format->BytesPerPixel == 4 && target->format->Rmask == 0xFF0000 &&
              target->format->Gmask == 0xFF00 && target->format->Bmask == 0xFF && target->format->Amask == 0 &&
              !SDL_MUSTLOCK(target) && target->pitch % 4 == 0),
      clip_{0, 0, target->w, target->h} {}

void SdlCanvas::flush() {
    if (!queued_) return;
    SDL_RenderFlush(renderer_);
    queued_ = false;
}

PixelView SdlCanvas::view(const Pixmap& p, const IRect& part) const {
    SDL_Surface* s = p.surface();
    const int pitch = s->pitch / 4;
    return {static_cast<uint32_t*>(s->pixels) + static_cast<long>(part.y) * pitch + part.x, pitch, part.w, part.h};
}

void SdlCanvas::setClip(const IRect& r) {
    clip_ = intersect(r, {0, 0, target_->w, target_->h});
    const SDL_Rect s = sdlRect(clip_);
    SDL_RenderSetClipRect(renderer_, &s);
}

void SdlCanvas::clear(const IRect& r) { fillScreen(r, {0, 0, 0, 1}); }

void SdlCanvas::fillScreen(const IRect& r, Color c) {
    if (r.empty()) return;
    const SDL_Color s = sdlColor(c);
    if (direct_) {
        flush();
        fillRect(screen_, r, clip_, Uint32(s.r) << 16 | Uint32(s.g) << 8 | s.b, s.a);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, s.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
    const SDL_Rect rect = sdlRect(r);
    SDL_RenderFillRect(renderer_, &rect);
    queued_ = true;
}

void SdlCanvas::copyScreen(Pixmap& p, const IRect& src, const IRect& dst, float alpha) {
    if (dst.empty() || src.empty()) return;
    const Uint8 a = channel(alpha);
    if (direct_) {
        flush();
        if (dst.w == src.w && dst.h == src.h)
            blitOver(screen_, clip_, view(p, src), dst.x, dst.y, a, p.opaque());
        else if (dst.w == src.w)
            blitOverStretchedY(screen_, clip_, view(p, src), dst, a);
        else
            blitTransformed(screen_, clip_, view(p, src),
                            Affine::translate(float(dst.x), float(dst.y)) *
                                Affine::scale(float(dst.w) / src.w, float(dst.h) / src.h),
                            a);
        return;
    }
    SDL_Texture* t = p.texture(renderer_);
    if (!t) return;
    SDL_SetTextureAlphaMod(t, a);
    SDL_SetTextureBlendMode(t, p.opaque() && a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_Rect s = sdlRect(src), d = sdlRect(dst);
    SDL_RenderCopy(renderer_, t, &s, &d);
    queued_ = true;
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
    queued_ = true;
}

void SdlCanvas::copy(Pixmap& px, const RectF& local, const Affine& m, float alpha) {
    const Pose p = poseOf(m);
    const IRect ink = px.ink();
    if (!p.visible || ink.empty()) return;
    const Uint8 a = channel(alpha);
    if (direct_) {
        // Only the inked part: the empty margins cost nothing.
        flush();
        const IRect d = p.rotated ? IRect{} : placeUnrotated(local, p, px.w(), px.h());
        if (!p.rotated && d.w == px.w() && d.h == px.h())
            blitOver(screen_, clip_, view(px, ink), d.x + ink.x, d.y + ink.y, a, px.opaque());
        else if (!p.rotated && d.w == px.w())
            blitOverStretchedY(screen_, clip_, view(px, {ink.x, 0, ink.w, px.h()}), {d.x + ink.x, d.y, ink.w, d.h}, a);
        else
            blitTransformed(screen_, clip_, view(px, ink),
                            pixmapToScreen(px, local, m) * Affine::translate(float(ink.x), float(ink.y)), a);
        return;
    }
    if (!p.rotated) {
        copyScreen(px, {0, 0, px.w(), px.h()}, placeUnrotated(local, p, px.w(), px.h()), alpha);
        return;
    }
    SDL_Texture* t = px.texture(renderer_);
    if (!t) return;
    SDL_SetTextureAlphaMod(t, a);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // SDL turns the rectangle clockwise about `centre`, given from its top-left corner: here the
    // point where the node's origin lands, so the turn is about the node's own frame.
    const SDL_FRect d{p.tx + p.sx * local.x, p.ty + p.sy * local.y, p.sx * local.w, p.sy * local.h};
    const SDL_FPoint centre{-p.sx * local.x, -p.sy * local.y};
    SDL_RenderCopyExF(renderer_, t, nullptr, &d, -p.degrees, &centre, SDL_FLIP_NONE);
    queued_ = true;
}

void SdlCanvas::fan(Pixmap* px, const RectF& local, const Affine& m, Color c, float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    SDL_Texture* tex = px ? px->texture(renderer_) : nullptr;
    if (amount <= 0 || !poseOf(m).visible || (px && !tex)) return;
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
    if (tex) {
        SDL_SetTextureAlphaMod(tex, 255);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, tex, v.data(), static_cast<int>(v.size()), nullptr, 0);
    queued_ = true;
}

}  // namespace grove
