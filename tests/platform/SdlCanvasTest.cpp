// The canvas's pie (a radial fill) at the sizes and fill amounts the focus ring passes through:
// ink inside the swept angle, none outside it, flat and from a picture.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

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

}  // namespace
}  // namespace grove
