/*
 * Clips a rectangle or an image to the caller's clip and to the target, then composites what is
 * left row by row onto opaque pixels. Fills and unturned copies hand each row to a helper that
 * works on four pixels at a time under SSE2 and finishes the remaining pixels, or the whole row
 * without SSE2, in a scalar loop with the same integer arithmetic. Turned or scaled images instead
 * walk the screen pixels and look each one up in the source through the inverse transform. No
 * state is kept between calls, and source pixels that end up with zero alpha leave the target
 * untouched.
 */
#include "platform/sdl/Blit.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace grove {

namespace {

#if defined(__SSE2__)
// Eight 16-bit channels of source pixels blended over the destination's, weighted by each
// source pixel's alpha scaled by mod (0..255): the vector form of over(s, d, weight(a)).
inline __m128i overLanes(__m128i s16, __m128i d16, __m128i m) {
    // The shuffles copy lane 3 of each pixel, its alpha, over the pixel's four lanes, so every
    // channel gets the same weight. The lanes hold unsigned 16-bit values: alpha times m plus 255
    // peaks at 65280, and so does the weighted sum (255 * 256), so nothing wraps as long as the
    // shifts stay logical rather than arithmetic.
    const __m128i c255 = _mm_set1_epi16(255), c256 = _mm_set1_epi16(256);
    __m128i w = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
    w = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(w, m), c255), 8);
    w = _mm_add_epi16(w, _mm_srli_epi16(w, 7));
    const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(s16, w), _mm_mullo_epi16(d16, _mm_sub_epi16(c256, w)));
    return _mm_srli_epi16(sum, 8);
}
#endif

// The extra step at 128 and above lets 255 reach 256, so an opaque source replaces the target
// completely: 127 stays 127, 128 becomes 129, 255 becomes 256.
inline uint32_t weight(uint32_t a) { return a + (a >> 7); }  // 0..255 to 0..256

// Alpha scaled by a modulation: (a * m + 255) / 256, exact at 0 and 255.
inline uint32_t modulated(uint32_t a, uint32_t m) { return (a * m + 255) >> 8; }

inline uint32_t over(uint32_t s, uint32_t d, uint32_t w) {
    // Red and blue are multiplied together in one word, 16 bits apart, and green on its own. As
    // the two weights add up to 256, a channel's sum is at most 65280 and cannot carry into its
    // neighbour; w above 256 would make rest wrap around. The source's own alpha byte is ignored
    // here.
    const uint32_t rest = 256 - w;
    return 0xFF000000u | ((((s & 0xFF00FF) * w + (d & 0xFF00FF) * rest) >> 8) & 0xFF00FF) |
           ((((s & 0xFF00) * w + (d & 0xFF00) * rest) >> 8) & 0xFF00);
}

void blendRow(uint32_t* d, const uint32_t* s, int n, uint32_t mod) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), alphaBits = _mm_set1_epi32(int(0xFF000000u));
    const __m128i m = _mm_set1_epi16(short(mod));
    for (; i + 4 <= n; i += 4) {
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i a = _mm_and_si128(sv, alphaBits);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xFFFF) continue;  // all transparent
        // Four opaque pixels at full modulation would get weight 256 and come out unchanged, so
        // they are stored without reading the target.
        if (mod == 255 && _mm_movemask_epi8(_mm_cmpeq_epi32(a, alphaBits)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), sv);
            continue;
        }
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        __m128i out[2];
        // Each half widens two pixels to 16 bits per channel, which the products in overLanes
        // need.
        for (int half = 0; half < 2; ++half) {
            const __m128i s16 = half ? _mm_unpackhi_epi8(sv, zero) : _mm_unpacklo_epi8(sv, zero);
            const __m128i d16 = half ? _mm_unpackhi_epi8(dv, zero) : _mm_unpacklo_epi8(dv, zero);
            out[half] = overLanes(s16, d16, m);
        }
        // The blended lanes are at most 255, so the saturating pack changes nothing; the target's
        // alpha byte is then forced to opaque, as over() does.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_or_si128(_mm_packus_epi16(out[0], out[1]), alphaBits));
    }
#endif
    // Takes up where the vector loop stopped: at most three pixels with SSE2, the whole row
    // without it.
    for (; i < n; ++i) {
        const uint32_t a = modulated(s[i] >> 24, mod);
        if (a == 0) continue;
        d[i] = over(s[i], d[i], weight(a));
    }
}

void fillRow(uint32_t* d, int n, uint32_t rgb, uint32_t w) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), alphaBits = _mm_set1_epi32(int(0xFF000000u));
    // The colour is the same for the whole row, so its product with w is computed once. It holds
    // two identical pixels and therefore serves both the low and the high half below.
    const __m128i src = _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_set1_epi32(int(rgb)), zero), _mm_set1_epi16(short(w)));
    const __m128i rest = _mm_set1_epi16(short(256 - w));
    for (; i + 4 <= n; i += 4) {
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i lo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(dv, zero), rest), src), 8);
        const __m128i hi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(dv, zero), rest), src), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_or_si128(_mm_packus_epi16(lo, hi), alphaBits));
    }
#endif
    for (; i < n; ++i) d[i] = over(rgb, d[i], w);
}

// Rows r0 and r1 mixed per channel (alpha too), r1 weighing f/256, then blended over d.
inline uint32_t mix(uint32_t a, uint32_t b, uint32_t f) {
    // f runs from 0 to 256. Alpha and green are shifted down before the multiplication, so their
    // results land in the high bytes and need a mask but no shift back. With channels 100 and 200
    // and f = 64 the result is (100 * 192 + 200 * 64) / 256 = 125.
    const uint32_t g = 256 - f;
    return ((((a & 0xFF00FF) * g + (b & 0xFF00FF) * f) >> 8) & 0xFF00FF) |
           ((((a >> 8) & 0xFF00FF) * g + ((b >> 8) & 0xFF00FF) * f) & 0xFF00FF00u);
}

void blendMixedRow(uint32_t* d, const uint32_t* r0, const uint32_t* r1, int n, uint32_t f, uint32_t mod) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), alphaBits = _mm_set1_epi32(int(0xFF000000u));
    const __m128i m = _mm_set1_epi16(short(mod));
    const __m128i fw = _mm_set1_epi16(short(f)), gw = _mm_set1_epi16(short(256 - f));
    for (; i + 4 <= n; i += 4) {
        const __m128i av = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r0 + i));
        const __m128i bv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r1 + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(_mm_or_si128(av, bv), alphaBits), zero)) == 0xFFFF)
            continue;  // both rows transparent here
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        __m128i out[2];
        for (int half = 0; half < 2; ++half) {
            const __m128i a16 = half ? _mm_unpackhi_epi8(av, zero) : _mm_unpacklo_epi8(av, zero);
            const __m128i b16 = half ? _mm_unpackhi_epi8(bv, zero) : _mm_unpacklo_epi8(bv, zero);
            const __m128i s16 = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a16, gw), _mm_mullo_epi16(b16, fw)), 8);
            const __m128i d16 = half ? _mm_unpackhi_epi8(dv, zero) : _mm_unpacklo_epi8(dv, zero);
            out[half] = overLanes(s16, d16, m);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_or_si128(_mm_packus_epi16(out[0], out[1]), alphaBits));
    }
#endif
    for (; i < n; ++i) {
        const uint32_t s = mix(r0[i], r1[i], f);
        const uint32_t a = modulated(s >> 24, mod);
        if (a == 0) continue;
        d[i] = over(s, d[i], weight(a));
    }
}

void solidRow(uint32_t* d, int n, uint32_t argb) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i v = _mm_set1_epi32(int(argb));
    for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), v);
#endif
    for (; i < n; ++i) d[i] = argb;
}

}  // namespace

void fillRect(const PixelView& dst, const IRect& r, const IRect& clip, uint32_t rgb, uint8_t alpha) {
    // After this intersection the row helpers need no bounds checks of their own: each pixel they
    // touch lies inside the target.
    const IRect a = intersect(intersect(r, clip), {0, 0, dst.w, dst.h});
    if (a.empty() || alpha == 0) return;
    rgb &= 0xFFFFFF;
    for (int y = a.y; y < a.bottom(); ++y) {
        uint32_t* row = dst.row(y) + a.x;
        if (alpha == 255)
            solidRow(row, a.w, 0xFF000000u | rgb);
        else
            fillRow(row, a.w, rgb, weight(alpha));
    }
}

void blitOver(const PixelView& dst, const IRect& clip, const PixelView& src, int atX, int atY, uint8_t alphaMod,
              bool opaque) {
    const IRect a = intersect(intersect({atX, atY, src.w, src.h}, clip), {0, 0, dst.w, dst.h});
    if (a.empty() || alphaMod == 0) return;
    for (int y = a.y; y < a.bottom(); ++y) {
        uint32_t* d = dst.row(y) + a.x;
        // The clipped start is translated back into the source: with atX = -10 and a clip starting
        // at column 0, reading begins at source column 10.
        const uint32_t* s = src.row(y - atY) + (a.x - atX);
        // The opaque flag is the caller's word and is not checked against the pixels: a
        // translucent source passed as opaque would be copied without blending. The copy also
        // carries the source's alpha byte over as it is.
        if (opaque && alphaMod == 255)
            std::memcpy(d, s, static_cast<size_t>(a.w) * 4);
        else
            blendRow(d, s, a.w, alphaMod);
    }
}

void blitOverStretchedY(const PixelView& dst, const IRect& clip, const PixelView& src, const IRect& to,
                        uint8_t alphaMod) {
    const IRect a = intersect(intersect(to, clip), {0, 0, dst.w, dst.h});
    if (a.empty() || alphaMod == 0 || src.h < 1 || src.w != to.w) return;
    // Source rows per target row. Shrinking 100 rows to 50 gives 2, so the first target row
    // samples at 0.5 * 2 - 0.5 = 0.5, halfway between source rows 0 and 1. At equal heights each
    // position is whole and its row is blended unmixed.
    const double step = double(src.h) / to.h;
    for (int y = a.y; y < a.bottom(); ++y) {
        // The source row under this row's centre, between the centres of two source rows.
        const double at = std::clamp((y - to.y + 0.5) * step - 0.5, 0.0, double(src.h - 1));
        const int r0 = static_cast<int>(at), r1 = std::min(r0 + 1, src.h - 1);
        // Rounding can yield 256, for instance from a fraction of 0.999; that means row r1 alone,
        // which the branch below handles along with f = 0 and the clamped last row, where r0
        // equals r1.
        const uint32_t f = static_cast<uint32_t>(std::lround((at - r0) * 256));
        const int x0 = a.x - to.x;
        if (f == 0 || f == 256 || r0 == r1)
            blendRow(dst.row(y) + a.x, src.row(f == 256 ? r1 : r0) + x0, a.w, alphaMod);
        else
            blendMixedRow(dst.row(y) + a.x, src.row(r0) + x0, src.row(r1) + x0, a.w, f, alphaMod);
    }
}

void blitTransformed(const PixelView& dst, const IRect& clip, const PixelView& src, const Affine& toScreen,
                     uint8_t alphaMod) {
    if (src.w < 1 || src.h < 1 || alphaMod == 0) return;
    const Affine inv = toScreen.inverse();
    // With no linear part the inverse would send every screen pixel to the same source point, so
    // there is nothing meaningful to draw.
    if (inv.a == 0 && inv.b == 0 && inv.c == 0 && inv.d == 0) return;
    const Vec2 corners[4] = {toScreen.apply({0, 0}), toScreen.apply({float(src.w), 0}),
                             toScreen.apply({0, float(src.h)}), toScreen.apply({float(src.w), float(src.h)})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    // The bounding box gets a margin of one pixel on each side against rounding in the corners. It
    // only limits the search; the exact columns are worked out for each row below.
    const int l = int(std::floor(x0)) - 1, t = int(std::floor(y0)) - 1;
    const IRect box = intersect(intersect({l, t, int(std::ceil(x1)) + 1 - l, int(std::ceil(y1)) + 1 - t}, clip),
                                {0, 0, dst.w, dst.h});
    if (box.empty()) return;

    // Pixels whose centres fall inside the source rectangle are drawn; samples clamp to its edge
    // texels, as SDL's linear scaling does.
    auto texel = [&](int x, int y) { return src.row(std::clamp(y, 0, src.h - 1))[std::clamp(x, 0, src.w - 1)]; };
    constexpr double One = 65536.0;  // 16.16 fixed point along the row
    // Everything below is computed from absolute screen positions, never from where the clip
    // begins, so a pixel comes out the same whichever rectangle it is redrawn in.
    const int64_t stepU = std::llround(inv.a * One), stepV = std::llround(inv.b * One);
    // Clamping to the last texel's position leaves a fraction of zero there, so the missing
    // neighbour beyond the edge has no weight.
    const int64_t maxU = int64_t(src.w - 1) << 16, maxV = int64_t(src.h - 1) << 16;
    for (int y = box.y; y < box.bottom(); ++y) {
        const double cy = y + 0.5;
        // u and v at the centre of column 0 of this row.
        const double u0 = inv.a * 0.5 + inv.c * cy + inv.tx, du = inv.a;
        const double v0 = inv.b * 0.5 + inv.d * cy + inv.ty, dv = inv.b;
        // The columns where 0 <= u < w and 0 <= v < h.
        double from = box.x, to = box.right() - 1;
        // Narrows from..to to the columns where f0 + df * column lies between 0 and hi. With f0 =
        // 0.25, df = 0.5 and hi = 4 the crossings are at -0.5 and 7.5, so columns 0 to 7 stay. A
        // falling coordinate meets hi first, hence the swap. The bounds stay doubles because a
        // tiny df gives quotients too large for an int.
        auto limit = [&](double f0, double df, double hi) {
            if (std::fabs(df) < 1e-12) {
                // A coordinate that is constant along the row is inside or outside for all of it.
                // The emptied range stays empty in a later call, which can only raise from and
                // lower to.
                if (f0 < 0 || f0 >= hi) to = from - 1;
                return;
            }
            double a = (0 - f0) / df, b = (hi - f0) / df;
            if (a > b) std::swap(a, b);
            from = std::max(from, std::ceil(a));
            to = std::min(to, std::ceil(b) - 1);
        };
        limit(u0, du, src.w);
        limit(v0, dv, src.h);
        if (to < from) continue;
        uint32_t* row = dst.row(y);
        const int first = int(from), last = int(to);
        // Texel centres lie at half coordinates, so subtracting 0.5 makes u = 0.5 fall exactly on
        // texel 0 with no share of its neighbour.
        const int64_t baseU = std::llround((u0 - 0.5) * One), baseV = std::llround((v0 - 0.5) * One);
        int64_t u = baseU + stepU * first, v = baseV + stepV * first;
        for (int i = first; i <= last; ++i, u += stepU, v += stepV) {
            const int64_t cu = std::clamp<int64_t>(u, 0, maxU), cv = std::clamp<int64_t>(v, 0, maxV);
            const int tx = int(cu >> 16), ty = int(cv >> 16);
            // The top eight bits of the fraction, 0 to 255, serve as mixing weights: a position of
            // 2.25 gives texel 2 and fx = 64, a quarter of texel 3.
            const uint32_t fx = uint32_t(cu >> 8) & 0xFF, fy = uint32_t(cv >> 8) & 0xFF;
            uint32_t a, b, c, d;
            // Inside the source all four neighbours exist and are read directly; on the last
            // column or row, texel() repeats the edge instead.
            if (tx >= 0 && ty >= 0 && tx + 1 < src.w && ty + 1 < src.h) {
                const uint32_t* p = src.row(ty) + tx;
                a = p[0];
                b = p[1];
                c = p[src.pitch];
                d = p[src.pitch + 1];
            } else {
                a = texel(tx, ty);
                b = texel(tx + 1, ty);
                c = texel(tx, ty + 1);
                d = texel(tx + 1, ty + 1);
            }
            if (((a | b | c | d) >> 24) == 0) continue;
            // The two upper texels and the two lower ones are mixed along x, then the two results
            // along y, alpha included.
            const uint32_t s = mix(mix(a, b, fx), mix(c, d, fx), fy);
            const uint32_t w = modulated(s >> 24, alphaMod);
            if (w) row[i] = over(s, row[i], weight(w));
        }
    }
}

}  // namespace grove
