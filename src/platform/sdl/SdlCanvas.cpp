#include "platform/sdl/SdlCanvas.hpp"

#include <SDL.h>
#include <pixman.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace grove {

namespace {

constexpr float SnapTolerance = 0.015f;

Uint8 channel(float v) { return static_cast<Uint8>(std::clamp<long>(std::lround(v * 255.0f), 0, 255)); }

// Pixman's colours are 16 bits a channel, premultiplied.
pixman_color_t premultiplied(Color c) {
    const unsigned a = channel(c.a);
    auto ch = [a](float v) { return uint16_t((channel(v) * a + 127) / 255 * 257); };
    return {ch(c.r), ch(c.g), ch(c.b), uint16_t(a * 257)};
}

pixman_box32_t boxOf(const IRect& r) { return {r.x, r.y, r.right(), r.bottom()}; }

// The pixman format of an SDL surface that pixman can draw on directly, or 0.
pixman_format_code_t formatOf(const SDL_Surface* s) {
    if (SDL_MUSTLOCK(s) || s->pitch % 4 != 0) return pixman_format_code_t(0);
    switch (s->format->format) {
    case SDL_PIXELFORMAT_RGB888: return PIXMAN_x8r8g8b8;
    case SDL_PIXELFORMAT_ARGB8888: return PIXMAN_a8r8g8b8;
    case SDL_PIXELFORMAT_BGR888: return PIXMAN_x8b8g8r8;
    case SDL_PIXELFORMAT_ABGR8888: return PIXMAN_a8b8g8r8;
    case SDL_PIXELFORMAT_RGB565: return PIXMAN_r5g6b5;
    default: return pixman_format_code_t(0);
    }
}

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
    const Affine::Extent e = m.extentOf(local);
    const float x0 = e.min.x, x1 = e.max.x, y0 = e.min.y, y1 = e.max.y;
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
// Each box of a clip region costs pixman a pass of its own (its scanline fetchers set up
// again), about as much as this many pixels drawn: a band joins the one above it while
// drawing their union wastes no more than that. A steep hand becomes a few tall boxes.
constexpr long long BoxCostPixels = 48;

void addBand(std::vector<pixman_box32_t>& bands, const pixman_box32_t& b) {
    if (!bands.empty()) {
        pixman_box32_t& last = bands.back();
        if (last.y2 == b.y1) {
            const pixman_box32_t u{std::min(last.x1, b.x1), last.y1, std::max(last.x2, b.x2), b.y2};
            auto area = [](const pixman_box32_t& r) { return (long long)(r.x2 - r.x1) * (r.y2 - r.y1); };
            if (area(u) - area(last) - area(b) <= BoxCostPixels) {
                last = u;
                return;
            }
        }
    }
    bands.push_back(b);
}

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


static_assert(sizeof(pixman_region32_t) <= Region::StorageBytes && alignof(pixman_region32_t) <= 8);

pixman_region32* Region::get() const { return reinterpret_cast<pixman_region32*>(storage_); }

Region::Region(const IRect& r) {
    if (r.empty())
        pixman_region32_init(get());
    else
        pixman_region32_init_rect(get(), r.x, r.y, unsigned(r.w), unsigned(r.h));
}

Region::~Region() { pixman_region32_fini(get()); }

void Region::unite(const IRect& r) {
    if (!r.empty()) pixman_region32_union_rect(get(), get(), r.x, r.y, unsigned(r.w), unsigned(r.h));
}

void Region::clear() { pixman_region32_clear(get()); }

void Region::set(const IRect& r) {
    if (r.empty())
        pixman_region32_clear(get());
    else
    {
        pixman_box32_t b = boxOf(r);
        pixman_region32_reset(get(), &b);
    }
}

void Region::intersect(const Region& r) { pixman_region32_intersect(get(), get(), r.get()); }
void Region::unite(const Region& r) { pixman_region32_union(get(), get(), r.get()); }
void Region::subtract(const Region& r) { pixman_region32_subtract(get(), get(), r.get()); }

bool Region::overlaps(const IRect& r) const {
    if (r.empty()) return false;
    pixman_box32_t b = boxOf(r);
    return pixman_region32_contains_rectangle(get(), &b) != PIXMAN_REGION_OUT;
}

void Region::subtract(const IRect& r) {
    if (r.empty()) return;
    pixman_region32_t hole;
    pixman_region32_init_rect(&hole, r.x, r.y, unsigned(r.w), unsigned(r.h));
    pixman_region32_subtract(get(), get(), &hole);
    pixman_region32_fini(&hole);
}

void Region::intersect(const IRect& r) {
    if (r.empty()) {
        pixman_region32_clear(get());
        return;
    }
    pixman_region32_intersect_rect(get(), get(), r.x, r.y, unsigned(r.w), unsigned(r.h));
}

bool Region::empty() const { return !pixman_region32_not_empty(get()); }

IRect Region::extents() const {
    const pixman_box32_t* e = pixman_region32_extents(get());
    return {e->x1, e->y1, e->x2 - e->x1, e->y2 - e->y1};
}

SdlCanvas::SdlCanvas(SDL_Surface* target) : target_(target), screen_{0, 0, target->w, target->h} {
    SDL_Surface* drawn = target;
    pixman_format_code_t format = formatOf(target);
    if (!format) {
        back_ = SDL_CreateRGBSurfaceWithFormat(0, target->w, target->h, 32, SDL_PIXELFORMAT_RGB888);
        if (!back_) return;
        drawn = back_;
        format = PIXMAN_x8r8g8b8;
    }
    dst_ = pixman_image_create_bits(format, drawn->w, drawn->h, static_cast<uint32_t*>(drawn->pixels), drawn->pitch);
    clip_ = screen_;
}

SdlCanvas::SdlCanvas(int w, int h, int format) : target_(nullptr), screen_{0, 0, w, h} {
    // pixman's own zeroed memory: pages never drawn on are never touched.
    dst_ = pixman_image_create_bits(pixman_format_code_t(format), w, h, nullptr, 0);
    clip_ = screen_;
}

std::unique_ptr<SdlCanvas> SdlCanvas::bufferLike(const SdlCanvas& like) {
    if (!like.dst_) return nullptr;
    std::unique_ptr<SdlCanvas> c(new SdlCanvas(like.screen_.w, like.screen_.h, int(pixman_image_get_format(like.dst_))));
    if (!c->ok()) return nullptr;
    return c;
}

void SdlCanvas::copyFrom(const SdlCanvas& from, const IRect& r) {
    const IRect box = grove::intersect(grove::intersect(r, clip_), from.screen_);
    if (box.empty() || !from.dst_) return;
    pixman_image_composite32(PIXMAN_OP_SRC, from.dst_, nullptr, dst_, box.x, box.y, 0, 0, box.x, box.y, box.w, box.h);
}

SdlCanvas::~SdlCanvas() {
    if (ramp_) pixman_image_unref(ramp_);
    if (blended_) pixman_image_unref(blended_);
    if (stretched_) pixman_image_unref(stretched_);
    for (SolidImage& s : solids_)
        if (s.image) pixman_image_unref(s.image);
    if (dst_) pixman_image_unref(dst_);
    if (back_) SDL_FreeSurface(back_);
}

void SdlCanvas::setClip(const Region& r) {
    pixman_image_set_clip_region32(dst_, r.get());
    clip_ = grove::intersect(r.extents(), screen_);
    region_ = &r;
}

void SdlCanvas::present(const IRect& r) {
    if (!back_) return;
    SDL_Rect s{r.x, r.y, r.w, r.h};
    SDL_BlitSurface(back_, &s, target_, &s);
}

void SdlCanvas::clear(const IRect& r) {
    const IRect box = grove::intersect(r, clip_);
    if (box.empty()) return;
    const pixman_color_t black{0, 0, 0, 0xFFFF};
    const pixman_box32_t b = boxOf(box);
    pixman_image_fill_boxes(PIXMAN_OP_SRC, dst_, &black, 1, &b);
}

void SdlCanvas::fillScreen(const IRect& r, Color c) { fillScreen(&r, 1, c); }

void SdlCanvas::fillScreen(const IRect* rects, int count, Color c) {
    if (channel(c.a) == 0) return;
    const pixman_color_t pc = premultiplied(c);
    const pixman_op_t op = channel(c.a) == 255 ? PIXMAN_OP_SRC : PIXMAN_OP_OVER;
    pixman_box32_t boxes[8];
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const IRect box = grove::intersect(rects[i], clip_);
        if (!box.empty() && (!region_ || region_->overlaps(box))) boxes[n++] = boxOf(box);
        if (n == 8) pixman_image_fill_boxes(op, dst_, &pc, n, boxes), n = 0;
    }
    if (n > 0) pixman_image_fill_boxes(op, dst_, &pc, n, boxes);
}

// The pixmap over `box` of the screen at `alpha`: screen pixel (x, y) is drawn from the pixmap at
// (x + dx, y + dy), through the pixmap's transform when it has one.
void SdlCanvas::composite(Pixmap& p, const IRect& box, float alpha, int dx, int dy, const Color* ink) {
    const IRect b = grove::intersect(box, clip_);
    const Uint8 a = channel(ink ? ink->a : alpha);
    if (b.empty() || a == 0) return;
    if (ink) {
        // The pixmap as the mask (its alpha, not its colours) of a flat source; 1:1 its alpha
        // plane, a far faster mask.
        if (pixman_image_t* plane = scaled_ ? nullptr : p.coverage())
            pixman_image_composite32(PIXMAN_OP_OVER, solid(*ink), plane, dst_, 0, 0, b.x + dx - p.ink().x,
                                     b.y + dy - p.ink().y, b.x, b.y, b.w, b.h);
        else
            pixman_image_composite32(PIXMAN_OP_OVER, solid(*ink), p.image(), dst_, 0, 0, b.x + dx, b.y + dy, b.x, b.y,
                                     b.w, b.h);
        return;
    }
    if (a == 255) {
        pixman_image_composite32(PIXMAN_OP_OVER, p.image(), nullptr, dst_, b.x + dx, b.y + dy, 0, 0, b.x, b.y, b.w, b.h);
        return;
    }
    pixman_image_composite32(PIXMAN_OP_OVER, p.image(), solid({0, 0, 0, alpha}), dst_, b.x + dx, b.y + dy, 0, 0, b.x, b.y,
                             b.w, b.h);
}

namespace {
// out[i] = (a[i] * wa + b[i] * wb) >> 7, wa + wb = 128: two rows mixed by a bilinear weight.
void mixRows(const uint8_t* a, const uint8_t* b, int wa, int wb, uint8_t* out, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), va = _mm_set1_epi16(short(wa)), vb = _mm_set1_epi16(short(wb));
    for (; i + 16 <= n; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        const __m128i lo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(x, zero), va),
                                                        _mm_mullo_epi16(_mm_unpacklo_epi8(y, zero), vb)), 7);
        const __m128i hi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(x, zero), va),
                                                        _mm_mullo_epi16(_mm_unpackhi_epi8(y, zero), vb)), 7);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) out[i] = uint8_t((a[i] * wa + b[i] * wb) >> 7);
}
}  // namespace

// A card folding about its hinge draws its text stretched along y only, 1:1 along x: then pixman's
// bilinear filter, at every pixel of a row, mixes the same two texel rows by the same weight. That
// mix of the alpha plane, done here exactly as pixman does it, is a mask pixman blends 1:1 from 8
// bits a pixel on its fast path, where the stretched 32-bit image as the mask takes its general
// path (a few times slower). The same pixels either way.
pixman_image_t* SdlCanvas::stretchedCoverage(Pixmap& p, const IRect& b) {
    const pixman_fixed_t one = pixman_fixed_1, half = pixman_fixed_1 / 2;
    pixman_transform_t t;
    static_assert(sizeof(t.matrix) == sizeof(transform_));
    std::memcpy(t.matrix, transform_, sizeof(t.matrix));
    if (!padEdges_ || t.matrix[0][0] != one || t.matrix[0][1] != 0 || t.matrix[1][0] != 0 || t.matrix[2][0] != 0 ||
        t.matrix[2][1] != 0 || t.matrix[2][2] != one || b.empty())
        return nullptr;
    pixman_image_t* plane = p.coverage();
    if (!plane) return nullptr;
    // Where the row's first pixel samples: a texel's centre along x, or it is not 1:1.
    pixman_vector_t v{{pixman_int_to_fixed(b.x) + half, pixman_int_to_fixed(b.y) + half, one}};
    if (!pixman_transform_point_3d(&t, &v)) return nullptr;
    constexpr int WeightBits = 7;  // pixman's bilinear weights
    const pixman_fixed_t x0 = v.vector[0] - half;
    if (((x0 >> (16 - WeightBits)) & ((1 << WeightBits) - 1)) != 0) return nullptr;
    const int tx = pixman_fixed_to_int(x0);

    // The mask's pixels, a buffer kept for their room: a fold allocates nothing once it has run.
    const int stride = (b.w + 3) & ~3;
    if (!stretched_ || stride > stretchedStride_ || b.h > stretchedRows_) {
        if (stretched_) pixman_image_unref(stretched_);
        stretched_ = nullptr;
        stretchedStride_ = std::max(stride, stretchedStride_);
        stretchedRows_ = std::max(b.h, stretchedRows_);
        stretchedBits_.assign(size_t(stretchedStride_) * size_t(stretchedRows_), 0);
        stretched_ = pixman_image_create_bits(PIXMAN_a8, stretchedStride_, stretchedRows_,
                                              reinterpret_cast<uint32_t*>(stretchedBits_.data()), stretchedStride_);
        if (!stretched_) return nullptr;
    }
    const IRect k = p.ink();
    const uint8_t* cov = reinterpret_cast<const uint8_t*>(pixman_image_get_data(plane));
    const int covStride = pixman_image_get_stride(plane);
    const int w = p.w(), h = p.h();
    // The row's columns that hold ink; sampled past the pixmap's edge (its edge texels
    // repeated), pixman is left to it.
    const int inkFrom = std::max(0, k.x - tx), inkTo = std::max(inkFrom, std::min(b.w, k.right() - tx));
    if (tx < 0 || tx + b.w > w) return nullptr;
    if (zeros_.size() < size_t(k.w)) zeros_.assign(size_t(k.w), 0);  // a row past the ink
    for (int j = 0; j < b.h; ++j) {
        uint8_t* out = stretchedBits_.data() + size_t(j) * size_t(stretchedStride_);
        v = {{pixman_int_to_fixed(b.x) + half, pixman_int_to_fixed(b.y + j) + half, one}};
        if (!pixman_transform_point_3d(&t, &v)) return nullptr;
        const pixman_fixed_t y0 = v.vector[1] - half;
        const int dy = (y0 >> (16 - WeightBits)) & ((1 << WeightBits) - 1);
        // The two rows mixed, each as the edge repeats past the pixmap's top and bottom.
        const int r0 = std::clamp(pixman_fixed_to_int(y0), 0, h - 1), r1 = std::clamp(pixman_fixed_to_int(y0) + 1, 0, h - 1);
        auto rowOf = [&](int r) -> const uint8_t* {
            return r >= k.y && r < k.bottom() ? cov + size_t(r - k.y) * size_t(covStride) + (tx + inkFrom - k.x) : nullptr;
        };
        const uint8_t* top = rowOf(r0);
        const uint8_t* low = rowOf(r1);
        if ((!top && !low) || inkFrom >= inkTo) {
            std::memset(out, 0, size_t(b.w));
            continue;
        }
        std::memset(out, 0, size_t(inkFrom));
        std::memset(out + inkTo, 0, size_t(b.w - inkTo));
        // (top * (256 - d) + low * d) / 256 rounded down, in pixman's weights (d = 2 * dy).
        const int wt = (1 << WeightBits) - dy, wl = dy;
        mixRows(top ? top : zeros_.data(), low ? low : zeros_.data(), wt, wl, out + inkFrom, inkTo - inkFrom);
    }
    return stretched_;
}

// Where pixman samples a source for a destination pixel: through the inverse of `toScreen`.
void SdlCanvas::setTransform(Pixmap& p, const Affine& toScreen, bool padEdges) {
    pixman_f_transform f;
    f.m[0][0] = toScreen.a, f.m[0][1] = toScreen.c, f.m[0][2] = toScreen.tx;
    f.m[1][0] = toScreen.b, f.m[1][1] = toScreen.d, f.m[1][2] = toScreen.ty;
    f.m[2][0] = 0, f.m[2][1] = 0, f.m[2][2] = 1;
    pixman_f_transform inv;
    pixman_transform t;
    if (!pixman_f_transform_invert(&inv, &f) || !pixman_transform_from_pixman_f_transform(&t, &inv))
        pixman_transform_init_identity(&t);
    pixman_image_set_transform(p.image(), &t);
    pixman_image_set_filter(p.image(), PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_set_repeat(p.image(), padEdges ? PIXMAN_REPEAT_PAD : PIXMAN_REPEAT_NONE);
    std::memcpy(transform_, t.matrix, sizeof(transform_));
    padEdges_ = padEdges;
    scaled_ = true;
}

void SdlCanvas::clearTransform(Pixmap& p) {
    pixman_image_set_transform(p.image(), nullptr);
    pixman_image_set_filter(p.image(), PIXMAN_FILTER_NEAREST, nullptr, 0);
    pixman_image_set_repeat(p.image(), PIXMAN_REPEAT_NONE);
    scaled_ = false;
}

pixman_image_t* SdlCanvas::solid(Color c) {
    const pixman_color_t pc = premultiplied(c);
    const uint64_t key = uint64_t(pc.red) << 48 | uint64_t(pc.green) << 32 | uint64_t(pc.blue) << 16 | pc.alpha;
    for (SolidImage& s : solids_)
        if (s.image && s.key == key) return s.image;
    SolidImage& s = solids_[nextSolid_];
    nextSolid_ = (nextSolid_ + 1) % solids_.size();
    if (s.image) pixman_image_unref(s.image);
    s.image = pixman_image_create_solid_fill(&pc);
    s.key = key;
    return s.image;
}

void SdlCanvas::copyScreen(Pixmap& p, const IRect& src, const IRect& dst, float alpha, const Color* ink) {
    // A corner or part that the clip leaves out costs no compositing call.
    if (dst.empty() || src.empty() || !grove::overlaps(dst, clip_) || (region_ && !region_->overlaps(dst))) return;
    // From the screen to the part of the pixmap: 1:1, or scaled with the edge texels repeated.
    const Affine toScreen = Affine::translate(float(dst.x), float(dst.y)) *
                            Affine::scale(float(dst.w) / src.w, float(dst.h) / src.h) *
                            Affine::translate(float(-src.x), float(-src.y));
    if (dst.w == src.w && dst.h == src.h) {
        composite(p, dst, alpha, src.x - dst.x, src.y - dst.y, ink);
        return;
    }
    setTransform(p, toScreen, true);
    const IRect b = grove::intersect(dst, clip_);
    pixman_image_t* stretched = ink && !p.opaque() && channel(ink->a) > 0 ? stretchedCoverage(p, b) : nullptr;
    if (stretched) {
        // Where the mask is empty the blend leaves the screen as it is: no tiles needed.
        pixman_image_composite32(PIXMAN_OP_OVER, solid(*ink), stretched, dst_, 0, 0, 0, 0, b.x, b.y, b.w, b.h);
    } else if (p.opaque()) {
        composite(p, dst, alpha, 0, 0, ink);
    } else {
        // Only where the ink is: the tiles that hold some, scaled, with the pixel that bilinear
        // sampling spreads each texel over.
        const float kx = float(dst.w) / src.w, ky = float(dst.h) / src.h;
        const int mx = int(std::ceil(kx)) + 1, my = int(std::ceil(ky)) + 1;
        std::vector<pixman_box32_t>& boxes = boxes_;
        boxes.clear();
        for (const IRect& t : p.inkTiles()) {
            const IRect part = grove::intersect(t, src);
            if (part.empty()) continue;
            const int x0 = dst.x + int(std::floor((part.x - src.x) * kx)) - mx;
            const int y0 = dst.y + int(std::floor((part.y - src.y) * ky)) - my;
            const int x1 = dst.x + int(std::ceil((part.right() - src.x) * kx)) + mx;
            const int y1 = dst.y + int(std::ceil((part.bottom() - src.y) * ky)) + my;
            boxes.push_back({x0, y0, x1, y1});
        }
        compositeWithin(p, dst, alpha, boxes, ink);
    }
    clearTransform(p);
}

void SdlCanvas::fill(const RectF& local, const Affine& m, Color c) {
    const Pose p = poseOf(m);
    if (!p.visible) return;
    if (!p.rotated) {
        fillScreen(screenBox(local, m), c);
        return;
    }
    const Vec2 q[4] = {m.apply({local.x, local.y}), m.apply({local.x + local.w, local.y}),
                       m.apply({local.x + local.w, local.y + local.h}), m.apply({local.x, local.y + local.h})};
    polygon(q, 4, nullptr, c);
}

void SdlCanvas::copy(Pixmap& px, const RectF& local, const Affine& m, float alpha) { place(px, local, m, alpha, nullptr); }

void SdlCanvas::copyInk(Pixmap& px, const RectF& local, const Affine& m, Color ink) { place(px, local, m, ink.a, &ink); }

namespace {
uint64_t keyOf(const pixman_color_t& c) {
    return uint64_t(c.red) << 48 | uint64_t(c.green) << 32 | uint64_t(c.blue) << 16 | c.alpha;
}
}  // namespace

const uint32_t* SdlCanvas::blendsOf(Color ink, Color under) {
    const pixman_format_code_t format = pixman_image_get_format(dst_);
    if (PIXMAN_FORMAT_BPP(format) != 32) return nullptr;
    const pixman_color_t pu = premultiplied(under);
    const uint64_t ki = keyOf(premultiplied(ink)), ku = keyOf(pu);
    for (const Blends& b : blends_)
        if (b.ink == ki && b.under == ku && ki != 0) return b.value;
    if (!ramp_) {
        // Pixman's own images, made once: a frame's blends then allocate nothing.
        ramp_ = pixman_image_create_bits(PIXMAN_a8, 256, 1, nullptr, 0);
        if (!ramp_) return nullptr;
        uint8_t* r = reinterpret_cast<uint8_t*>(pixman_image_get_data(ramp_));
        for (int i = 0; i < 256; ++i) r[i] = uint8_t(i);
    }
    if (!blended_) blended_ = pixman_image_create_bits(format, 256, 1, blendedBits_, int(sizeof(blendedBits_)));
    if (!blended_) return nullptr;
    // Drawn as fillScreen and copyInk draw it: the flat colour, then the ink through an 8-bit mask.
    const pixman_box32_t row{0, 0, 256, 1};
    pixman_image_fill_boxes(PIXMAN_OP_SRC, blended_, &pu, 1, &row);
    pixman_image_composite32(PIXMAN_OP_OVER, solid(ink), ramp_, blended_, 0, 0, 0, 0, 0, 0, 256, 1);
    Blends& b = blends_[blendsMade_++ % blends_.size()];
    b.ink = ki;
    b.under = ku;
    std::memcpy(b.value, blendedBits_, sizeof(b.value));
    return b.value;
}

void SdlCanvas::copyInkOver(Pixmap& px, const RectF& local, const Affine& m, Color ink, Color under) {
    const Pose p = poseOf(m);
    const IRect inked = px.ink();
    // The text's coverage as an 8-bit mask and the screen box its first pixel starts: 1:1 its
    // alpha plane, stretched along y the rows mixed; past the box, none.
    pixman_image_t* mask = nullptr;
    IRect at;
    if (p.visible && !p.rotated && !inked.empty() && channel(under.a) == 255 && !clip_.empty()) {
        const IRect d = placeUnrotated(local, p, px.w(), px.h());
        if (d.w == px.w() && d.h == px.h()) {
            mask = px.coverage();
            at = {d.x + inked.x, d.y + inked.y, inked.w, inked.h};
        } else if (d.w == px.w()) {
            // As copyScreen places the inked columns.
            const IRect src{inked.x, 0, inked.w, px.h()}, dst{d.x + inked.x, d.y, inked.w, d.h};
            at = grove::intersect(dst, clip_);
            if (!at.empty() && !dst.empty()) {
                setTransform(px,
                             Affine::translate(float(dst.x), float(dst.y)) *
                                 Affine::scale(float(dst.w) / src.w, float(dst.h) / src.h) *
                                 Affine::translate(float(-src.x), float(-src.y)),
                             true);
                mask = stretchedCoverage(px, at);
                clearTransform(px);
            }
        }
    }
    const uint32_t* blends = mask ? blendsOf(ink, under) : nullptr;
    if (!blends) {
        fillScreen(clip_, under);
        copyInk(px, local, m, ink);
        return;
    }
    const uint8_t* bits = reinterpret_cast<const uint8_t*>(pixman_image_get_data(mask));
    const int maskStride = pixman_image_get_stride(mask);
    uint32_t* screen = pixman_image_get_data(dst_);
    const int stride = pixman_image_get_stride(dst_) / 4;
    int count = 1;
    const pixman_box32_t* boxes = nullptr;
    pixman_box32_t whole = boxOf(clip_);
    if (region_)
        boxes = pixman_region32_rectangles(region_->get(), &count);
    else
        boxes = &whole;
    for (int i = 0; i < count; ++i) {
        const IRect box = grove::intersect({boxes[i].x1, boxes[i].y1, boxes[i].x2 - boxes[i].x1, boxes[i].y2 - boxes[i].y1},
                                           screen_);
        if (box.empty()) continue;
        auto flat = [&](const IRect& r) {
            if (!r.empty()) pixman_fill(screen, stride, 32, r.x, r.y, r.w, r.h, blends[0]);
        };
        const IRect inner = grove::intersect(box, at);  // where the mask is
        if (inner.empty()) {
            flat(box);
            continue;
        }
        flat({box.x, box.y, box.w, inner.y - box.y});
        flat({box.x, inner.bottom(), box.w, box.bottom() - inner.bottom()});
        flat({box.x, inner.y, inner.x - box.x, inner.h});
        flat({inner.right(), inner.y, box.right() - inner.right(), inner.h});
        for (int y = inner.y; y < inner.bottom(); ++y) {
            const uint8_t* c = bits + size_t(y - at.y) * size_t(maskStride) + (inner.x - at.x);
            uint32_t* o = screen + size_t(y) * size_t(stride) + inner.x;
            const int n = inner.w;
            int j = 0;
            // Runs of no ink and of full ink are most of a digit.
            for (; j + 8 <= n; j += 8) {
                uint64_t eight;
                std::memcpy(&eight, c + j, 8);
                if (eight == 0 || eight == ~uint64_t(0)) {
                    const uint32_t v = blends[eight ? 255 : 0];
#if defined(__SSE2__)
                    const __m128i four = _mm_set1_epi32(int(v));
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(o + j), four);
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(o + j + 4), four);
#else
                    for (int q = 0; q < 8; ++q) o[j + q] = v;
#endif
                } else {
                    for (int q = 0; q < 8; ++q) o[j + q] = blends[c[j + q]];
                }
            }
            for (; j < n; ++j) o[j] = blends[c[j]];
        }
    }
}

void SdlCanvas::place(Pixmap& px, const RectF& local, const Affine& m, float alpha, const Color* ink) {
    const Pose p = poseOf(m);
    const IRect inked = px.ink();
    if (!p.visible || inked.empty()) return;
    if (!p.rotated) {
        const IRect d = placeUnrotated(local, p, px.w(), px.h());
        if (d.w == px.w() && d.h == px.h()) {
            // Only the inked part: the empty margins cost nothing.
            copyScreen(px, inked, {d.x + inked.x, d.y + inked.y, inked.w, inked.h}, alpha, ink);
        } else if (d.w == px.w()) {
            // Stretched along y only (a card folding about its hinge): the inked columns.
            copyScreen(px, {inked.x, 0, inked.w, px.h()}, {d.x + inked.x, d.y, inked.w, d.h}, alpha, ink);
        } else {
            copyScreen(px, {0, 0, px.w(), px.h()}, d, alpha, ink);
        }
        return;
    }
    // Turned: sampled through the inverse transform; past the pixmap's edge is transparent, so
    // the edges are smooth. Only bands of rows along the ink's slabs are visited, not its whole
    // bounding box (for a clock hand at 45 degrees, mostly empty).
    const Affine toScreen = pixmapToScreen(px, local, m);
    const IRect box = grove::intersect(copyBox(px, local, m), clip_);
    if (box.empty()) return;
    constexpr int Band = 4;
    std::vector<pixman_box32_t>& bands = bands_;
    bands.clear();
    for (const IRect& slab : px.inkSlabs()) {
        // The slab with the texels that bilinear sampling mixes in, on the screen.
        const Vec2 quad[4] = {toScreen.apply({slab.x - 0.5f, slab.y - 0.5f}),
                              toScreen.apply({slab.right() + 0.5f, slab.y - 0.5f}),
                              toScreen.apply({slab.right() + 0.5f, slab.bottom() + 0.5f}),
                              toScreen.apply({slab.x - 0.5f, slab.bottom() + 0.5f})};
        float qy0 = quad[0].y, qy1 = quad[0].y;
        for (const Vec2& q : quad) qy0 = std::min(qy0, q.y), qy1 = std::max(qy1, q.y);
        const int from = std::max(box.y, int(std::floor(qy0))), to = std::min(box.bottom(), int(std::ceil(qy1)));
        for (int y = from; y < to; y += Band) {
            const float top = float(y), low = float(std::min(y + Band, to));
            float x0 = 1e9f, x1 = -1e9f;
            for (int i = 0; i < 4; ++i) {
                const Vec2 a = quad[i], b = quad[(i + 1) % 4];
                if (a.y >= top && a.y <= low) x0 = std::min(x0, a.x), x1 = std::max(x1, a.x);
                for (float edge : {top, low})
                    if ((a.y - edge) * (b.y - edge) < 0) {
                        const float x = a.x + (b.x - a.x) * (edge - a.y) / (b.y - a.y);
                        x0 = std::min(x0, x), x1 = std::max(x1, x);
                    }
            }
            const int l = std::max(box.x, int(std::floor(x0))), r = std::min(box.right(), int(std::ceil(x1)));
            if (l < r) addBand(bands, {l, y, r, int(low)});
        }
    }
    setTransform(px, toScreen, false);
    compositeWithin(px, box, alpha, bands, ink);
    clearTransform(px);
}

void SdlCanvas::compositeWithin(Pixmap& p, const IRect& box, float alpha, const std::vector<pixman_box32_t>& boxes,
                                const Color* ink) {
    if (boxes.empty()) return;
    pixman_region32_t within;
    pixman_region32_init_rects(&within, boxes.data(), int(boxes.size()));
    if (region_) pixman_region32_intersect(&within, &within, region_->get());
    if (pixman_region32_not_empty(&within)) {
        pixman_image_set_clip_region32(dst_, &within);
        composite(p, box, alpha, 0, 0, ink);
        pixman_image_set_clip_region32(dst_, region_ ? region_->get() : nullptr);
    }
    pixman_region32_fini(&within);
}

void SdlCanvas::polygon(const Vec2* pts, int count, Pixmap* p, Color c) {
    float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
    for (int i = 1; i < count; ++i) {
        x0 = std::min(x0, pts[i].x), x1 = std::max(x1, pts[i].x);
        y0 = std::min(y0, pts[i].y), y1 = std::max(y1, pts[i].y);
    }
    const IRect bounds{int(std::floor(x0)), int(std::floor(y0)), int(std::ceil(x1)) - int(std::floor(x0)),
                       int(std::ceil(y1)) - int(std::floor(y0))};
    const IRect box = grove::intersect(bounds, clip_);
    if (box.empty() || channel(c.a) == 0) return;
    // A mask of the polygon's coverage over `box`: a fan of triangles from the first point.
    pixman_image_t* mask = pixman_image_create_bits(PIXMAN_a8, box.w, box.h, nullptr, 0);
    if (!mask) return;
    std::vector<pixman_triangle_t> tris;
    auto fixed = [](Vec2 v) { return pixman_point_fixed_t{pixman_double_to_fixed(v.x), pixman_double_to_fixed(v.y)}; };
    for (int i = 1; i + 1 < count; ++i) tris.push_back({fixed(pts[0]), fixed(pts[i]), fixed(pts[i + 1])});
    pixman_add_triangles(mask, -box.x, -box.y, int(tris.size()), tris.data());
    if (p) {
        if (channel(c.a) < 255) {
            pixman_image_composite32(PIXMAN_OP_IN, solid({0, 0, 0, c.a}), nullptr, mask, 0, 0, 0, 0, 0, 0, box.w, box.h);
        }
        pixman_image_composite32(PIXMAN_OP_OVER, p->image(), mask, dst_, box.x, box.y, 0, 0, box.x, box.y, box.w, box.h);
    } else {
        pixman_image_composite32(PIXMAN_OP_OVER, solid(c), mask, dst_, 0, 0, 0, 0, box.x, box.y, box.w, box.h);
    }
    pixman_image_unref(mask);
}

void SdlCanvas::fan(Pixmap* px, const RectF& local, const Affine& m, Color c, float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0 || !poseOf(m).visible) return;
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
    std::vector<Vec2> pts{m.apply(centre), m.apply(rim(0))};
    for (float a : {corner, 180 - corner, 180 + corner, 360 - corner})
        if (a < end) pts.push_back(m.apply(rim(a)));
    pts.push_back(m.apply(rim(end)));
    if (px) setTransform(*px, pixmapToScreen(*px, local, m), true);
    polygon(pts.data(), int(pts.size()), px, c);
    if (px) clearTransform(*px);
}

}  // namespace grove
