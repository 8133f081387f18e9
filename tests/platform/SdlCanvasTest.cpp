// The canvas's pie (a radial fill) at the sizes and fill amounts the focus ring passes through:
// ink inside the swept angle, none outside it, flat and from a picture. A text's shape drawn
// stretched in another colour (a folding card's digits under its shade): the same pixels as
// pixman's own bilinear sampling of the text gives; and over a flat colour in one pass, the same
// pixels as the colour filled and the text drawn over it.
#include <SDL.h>
#include <gtest/gtest.h>
#include <pixman.h>

#include <cmath>
#include <cstring>
#include <random>

#include "platform/sdl/SdlCanvas.hpp"

namespace grove {
namespace {

struct Surface {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 0, 0, 32, SDL_PIXELFORMAT_RGB888);
    Surface(int w, int h) {
        SDL_FreeSurface(s);
        s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
        SDL_FillRect(s, nullptr, 0);
    }
    ~Surface() { SDL_FreeSurface(s); }
    bool inked(int x, int y) const {
        const Uint32 p = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
        return (p & 0xFFFFFF) != 0;
    }
};

// An opaque white picture, as the ring's own art would be.
PixmapPtr whitePicture(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFFFFFFFF);
    return Pixmap::adopt(s, true);
}

TEST(SdlCanvas, APieHasInkExactlyWithinItsSweptAngle) {
    struct Case {
        int screenW, screenH;
        float x, y, size, scale;  // square `size` at (x, y) in local units, scaled onto the screen
    };
    const Case cases[] = {
        {640, 480, 220, 90, 200, 1.0f},   // the focus ring in a small window
        {640, 480, 110, 45, 100, 2.0f},   // the same through a scaled transform
        {64, 48, 10, 4, 40, 1.0f},        // tiny
        {1280, 720, 430, 90, 430, 1.0f},  // a large window
        {1920, 1080, 100, 50, 300, 3.0f},
    };
    const float amounts[] = {0.05f, 0.2f, 0.26f, 0.4f, 0.5f, 0.6f, 0.74f, 0.8f, 0.93f, 0.999f, 1.0f};
    for (const Case& c : cases)
        for (bool picture : {false, true})
            for (int clipped = 0; clipped < 3; ++clipped)
            for (float amount : amounts) {
                Surface target(c.screenW, c.screenH);
                SdlCanvas canvas(target.s);
                ASSERT_TRUE(canvas.ok());
                // The whole screen, or a damage region that cuts the pie: its middle band, or two
                // rectangles meeting its right half.
                const IRect whole{0, 0, c.screenW, c.screenH};
                const int pcx = int((c.x + c.size / 2) * c.scale), pcy = int((c.y + c.size / 2) * c.scale);
                const int half = int(c.size / 2 * c.scale);
                Region clip(clipped == 1 ? IRect{0, pcy - half / 2, c.screenW, half} : clipped == 2 ? IRect{pcx, 0, c.screenW, pcy} : whole);
                if (clipped == 2) clip.unite({pcx - 3, pcy, c.screenW, c.screenH});
                canvas.setClip(clip);
                auto inClip = [&](int x, int y) {
                    if (clipped == 1) return y >= pcy - half / 2 + 1 && y < pcy + half / 2 - 1;
                    if (clipped == 2) return x >= pcx + 1 || (x >= pcx - 2 && y >= pcy + 1);
                    return true;
                };
                const Affine m = Affine::scale(c.scale, c.scale);
                const RectF local{c.x, c.y, c.size, c.size};
                PixmapPtr px = picture ? whitePicture(64, 64) : nullptr;
                canvas.fan(px.get(), local, m, {1, 1, 1, 1}, amount);
                canvas.present({0, 0, c.screenW, c.screenH});
                // Points at 40 % of the radius, every 7.5 degrees clockwise from 12 o'clock, away
                // from the pie's two edges by more than a pixel's worth of angle.
                const float cx = (c.x + c.size / 2) * c.scale, cy = (c.y + c.size / 2) * c.scale;
                const float r = 0.4f * c.size / 2 * c.scale;
                const float margin = 2.0f / r * 180.0f / 3.14159265f;
                int checked = 0;
                for (float deg = 3.75f; deg < 360; deg += 7.5f) {
                    const float end = amount * 360;
                    const bool in = deg < end - margin, out = deg > end + margin && deg < 360 - margin;
                    if (!in && !out) continue;
                    const float rad = deg * 3.14159265f / 180;
                    const int x = int(std::lround(cx + r * std::sin(rad))), y = int(std::lround(cy - r * std::cos(rad)));
                    if (!inClip(x, y)) continue;
                    EXPECT_EQ(target.inked(x, y), in)
                        << c.screenW << "x" << c.screenH << " size " << c.size << " x" << c.scale
                        << (picture ? " picture" : " flat") << " clip " << clipped << " amount " << amount << " at " << deg << " degrees";
                    ++checked;
                }
                EXPECT_GT(checked, 4);
            }
}

// Text-like coverage: strokes of full ink with soft edges, inside a clear margin or (at
// `margin` 0) touching the pixmap's edges, where the stretch repeats the edge rows.
PixmapPtr strokes(int w, int h, int margin, unsigned seed) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0);
    std::mt19937 rng(seed);
    for (int y = margin; y < h - margin; ++y)
        for (int x = margin; x < w - margin; ++x) {
            const int band = (x / 12 + y / 7) % 3;
            const Uint32 a = band == 0 ? 255 : band == 1 ? rng() % 256 : 0;
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = a << 24 | a << 16 | a << 8 | a;
        }
    return Pixmap::adopt(s, false, true);
}

TEST(SdlCanvas, StretchedInkIsWhatPixmanSamplesFromTheText) {
    struct Case {
        int w, h, margin;
        IRect src, dst;
    };
    const Case cases[] = {
        {60, 80, 4, {0, 0, 60, 80}, {30, 20, 60, 31}},     // a flap folding down to the hinge
        {60, 80, 4, {0, 0, 60, 80}, {31, 7, 60, 79}},      // nearly whole
        {60, 80, 4, {0, 0, 60, 80}, {10, 5, 60, 3}},       // almost flat
        {60, 80, 0, {0, 0, 60, 80}, {12, 9, 60, 57}},      // ink on the edges: repeated rows
        {60, 80, 0, {0, 0, 60, 80}, {12, 9, 60, 133}},     // stretched taller
        {90, 40, 3, {3, 0, 84, 40}, {-20, -6, 84, 29}},    // the inked columns, partly off screen
        {90, 40, 3, {3, 0, 84, 40}, {140, 60, 84, 23}},    // partly past the right and bottom edges
    };
    const Color inks[] = {{0.45f, 0.44f, 0.4f, 1}, {0.9f, 0.2f, 0.6f, 0.6f}};
    const int W = 200, H = 100;
    for (const Case& c : cases)
        for (const Color& ink : inks)
            for (bool clipped : {false, true}) {
                SCOPED_TRACE(testing::Message() << "dst " << c.dst.x << "," << c.dst.y << " " << c.dst.w << "x"
                                                << c.dst.h << " margin " << c.margin << " clipped " << clipped
                                                << " alpha " << ink.a);
                Surface mine(W, H), theirs(W, H);
                SDL_FillRect(mine.s, nullptr, 0x2a2c31);
                SDL_FillRect(theirs.s, nullptr, 0x2a2c31);
                PixmapPtr text = strokes(c.w, c.h, c.margin, unsigned(c.dst.h));
                Region clip(clipped ? IRect{0, c.dst.y + c.dst.h / 3, W, c.dst.h / 2} : IRect{0, 0, W, H});
                if (clipped) clip.unite({c.dst.x + c.dst.w / 2, 0, 7, H});
                SdlCanvas canvas(mine.s);
                ASSERT_TRUE(canvas.ok());
                canvas.setClip(clip);
                canvas.copyScreen(*text, c.src, c.dst, ink.a, &ink);
                canvas.present({0, 0, W, H});

                // pixman's own: the 32-bit text as the mask through the same transform.
                const Affine toScreen = Affine::translate(float(c.dst.x), float(c.dst.y)) *
                                        Affine::scale(float(c.dst.w) / c.src.w, float(c.dst.h) / c.src.h) *
                                        Affine::translate(float(-c.src.x), float(-c.src.y));
                pixman_f_transform f{}, inv;
                f.m[0][0] = toScreen.a, f.m[0][1] = toScreen.c, f.m[0][2] = toScreen.tx;
                f.m[1][0] = toScreen.b, f.m[1][1] = toScreen.d, f.m[1][2] = toScreen.ty;
                f.m[2][2] = 1;
                pixman_transform t;
                ASSERT_TRUE(pixman_f_transform_invert(&inv, &f) && pixman_transform_from_pixman_f_transform(&t, &inv));
                pixman_image_t* mask = pixman_image_create_bits(PIXMAN_a8r8g8b8, c.w, c.h,
                                                                static_cast<uint32_t*>(text->surface()->pixels),
                                                                text->surface()->pitch);
                pixman_image_set_transform(mask, &t);
                pixman_image_set_filter(mask, PIXMAN_FILTER_BILINEAR, nullptr, 0);
                pixman_image_set_repeat(mask, PIXMAN_REPEAT_PAD);
                pixman_image_t* dst = pixman_image_create_bits(PIXMAN_x8r8g8b8, W, H,
                                                               static_cast<uint32_t*>(theirs.s->pixels), theirs.s->pitch);
                pixman_image_set_clip_region32(dst, clip.get());
                const unsigned a = unsigned(std::lround(ink.a * 255));
                auto ch = [a](float v) { return uint16_t((unsigned(std::lround(v * 255)) * a + 127) / 255 * 257); };
                const pixman_color_t pc{ch(ink.r), ch(ink.g), ch(ink.b), uint16_t(a * 257)};
                pixman_image_t* solid = pixman_image_create_solid_fill(&pc);
                pixman_image_composite32(PIXMAN_OP_OVER, solid, mask, dst, 0, 0, c.dst.x, c.dst.y, c.dst.x, c.dst.y,
                                         c.dst.w, c.dst.h);
                pixman_image_unref(solid);
                pixman_image_unref(dst);
                pixman_image_unref(mask);

                int differing = 0, inked = 0;
                for (int y = 0; y < H; ++y)
                    for (int x = 0; x < W; ++x) {
                        const Uint32 p = static_cast<const Uint32*>(mine.s->pixels)[y * (mine.s->pitch / 4) + x];
                        const Uint32 q = static_cast<const Uint32*>(theirs.s->pixels)[y * (theirs.s->pitch / 4) + x];
                        differing += (p & 0xFFFFFF) != (q & 0xFFFFFF);
                        inked += (q & 0xFFFFFF) != 0x2a2c31;
                    }
                EXPECT_EQ(differing, 0);
                EXPECT_GT(inked, 20);
            }
}

// One canvas draws every case in turn, as a frame after frame does: nothing it keeps from one
// drawing (blends of colours, the stretched mask's rows) shows in the next.
TEST(SdlCanvas, InkOverAFlatColourInOnePassIsTheFillWithTheInkOverIt) {
    struct Case {
        const char* name;
        float sx, sy;  // of the text's 60 x 80 rectangle at (30, 12)
    };
    const Case cases[] = {{"1:1", 1, 1},        {"folding", 1, 0.37f}, {"nearly flat", 1, 0.12f},
                          {"stretched", 1, 1.6f}, {"scaled both ways", 0.7f, 0.5f}};
    const Color light{0.62f, 0.6f, 0.55f, 1}, dark{0.1f, 0.11f, 0.13f, 1}, red{0.5f, 0.1f, 0.1f, 1};
    const std::pair<Color, Color> colours[] = {{light, dark}, {light, red}, {dark, red}};  // ink, under
    const int W = 160, H = 150;
    Surface once(W, H);
    SdlCanvas canvas(once.s);
    ASSERT_TRUE(canvas.ok());
    for (const Case& c : cases)
        for (int clipped = 0; clipped < 3; ++clipped)
            for (const auto& [ink, under] : colours) {
                SCOPED_TRACE(testing::Message() << c.name << " clip " << clipped << " under " << under.r);
                PixmapPtr text = strokes(60, 80, 3, 7);
                const Affine m = Affine::translate(30, 12) * Affine::scale(c.sx, c.sy);
                const RectF local{0, 0, 60, 80};
                // The whole screen, a band across the text, or pieces of it and beside it.
                Region clip(clipped == 0 ? IRect{0, 0, W, H} : clipped == 1 ? IRect{0, 14, W, 17} : IRect{5, 5, 40, 30});
                if (clipped == 2) clip.unite({50, 25, 60, 70}), clip.unite({0, 100, W, 40});
                Surface twice(W, H);
                SDL_FillRect(once.s, nullptr, 0x804020);
                SDL_FillRect(twice.s, nullptr, 0x804020);
                canvas.setClip(clip);
                canvas.copyInkOver(*text, local, m, ink, under);
                canvas.present({0, 0, W, H});
                {
                    SdlCanvas fresh(twice.s);
                    fresh.setClip(clip);
                    fresh.fillScreen({0, 0, W, H}, under);
                    fresh.copyInk(*text, local, m, ink);
                    fresh.present({0, 0, W, H});
                }
                const Uint32 flat = static_cast<const Uint32*>(twice.s->pixels)[(clipped == 1 ? 14 : 5) * (twice.s->pitch / 4) + 5];
                int differing = 0, inked = 0;
                for (int y = 0; y < H; ++y)
                    for (int x = 0; x < W; ++x) {
                        const Uint32 p = static_cast<const Uint32*>(once.s->pixels)[y * (once.s->pitch / 4) + x];
                        const Uint32 q = static_cast<const Uint32*>(twice.s->pixels)[y * (twice.s->pitch / 4) + x];
                        differing += (p & 0xFFFFFF) != (q & 0xFFFFFF);
                        inked += (q & 0xFFFFFF) != (flat & 0xFFFFFF) && (q & 0xFFFFFF) != 0x804020;
                    }
                EXPECT_EQ(differing, 0);
                EXPECT_GT(inked, 20);
            }
}

}  // namespace
}  // namespace grove
