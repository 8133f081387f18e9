// What stands straight on the background (date lines, saying, focus time, button icons) stays
// readable over every background colour and picture, measured from the picture files' pixels.
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <string>
#include <vector>

#include "AppFixture.hpp"
#include "appearance/ColorManager.hpp"
#include "engine/Image.hpp"
#include "faces/timeManager.hpp"
#include "screen/Legibility.hpp"
#include "screen/UIManager.hpp"
#include "settings/ModelManager.hpp"

namespace grove::test {
namespace {

ModelManager& model(App& app) { return *app.scene().findComponent<ModelManager>("ModelManager"); }
UIManager& ui(App& app) { return *app.scene().findComponent<UIManager>("UIManager"); }

// Turns an sRGB channel from 0 to 1 into linear light, with a straight piece near black and a
// power curve above it. 0.5 becomes about 0.214, so averaging raw channel values would misjudge
// brightness.
double lin(double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }
// The weights add up to 1, so white gives 1 and black 0. Alpha is ignored here; over() applies it.
double lum(Color c) { return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b); }
// Luminance of a see-through colour on what lies behind it: white at alpha 0.5 over 0.2 gives 0.6.
double over(Color c, double behind) { return c.a * lum(c) + (1 - c.a) * behind; }
// The order of the arguments does not matter. Equal luminances give 1, black against white gives
// 1.05 / 0.05 = 21.
double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// Each picture's pixels as linear luminance, drawn at 1920 x 1080 (its own size) by SDL_image.
struct Picture {
    int w = 1920, h = 1080;
    // Row by row: the pixel at x, y is at y * w + x.
    std::vector<float> l;
};
const Picture& picture(int i) {
    // Loaded on the first call and kept for the whole run, as rendering and converting eight
    // full-size pictures for each look would be slow. The index must be 0 to 7.
    static std::vector<Picture> all = [] {
        std::vector<Picture> out(8);
        for (int i = 0; i < 8; ++i) {
            const std::string path = std::string(GROVE_RESOURCE_DIR) + "/pictures/bg" + std::to_string(i) + ".svg";
            SDL_RWops* f = SDL_RWFromFile(path.c_str(), "rb");
            SDL_Surface* loaded = f ? IMG_LoadSizedSVG_RW(f, 1920, 1080) : nullptr;
            // The SVG loader leaves the stream open, so it is closed here whether or not loading
            // worked.
            if (f) SDL_RWclose(f);
            if (!loaded) {
                ADD_FAILURE() << path;
                continue;
            }
            // Fixes the pixel layout, so the shifts by 16, 8 and 0 below find red, green and blue
            // whatever format the loader returned.
            SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
            Picture& p = out[size_t(i)];
            p.w = s->w, p.h = s->h;
            p.l.resize(size_t(s->w) * size_t(s->h));
            for (int y = 0; y < s->h; ++y) {
                // pitch is in bytes and may exceed the width times four, so the row is found
                // through a byte pointer before the cast.
                const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
                for (int x = 0; x < s->w; ++x)
                    p.l[size_t(y) * size_t(s->w) + size_t(x)] =
                        float(lum({(row[x] >> 16 & 255) / 255.0f, (row[x] >> 8 & 255) / 255.0f, (row[x] & 255) / 255.0f, 1}));
            }
            SDL_FreeSurface(s);
        }
        return out;
    }();
    return all[size_t(i)];
}

// The mean luminance of the picture's pixels under the screen rectangle r, the picture covering
// a screen of `screen` pixels as the background does (kept in shape, centred, cropped).
double pictureUnder(int i, RectF r, Vec2 screen) {
    const Picture& p = picture(i);
    // The larger ratio makes the picture cover the screen. On 1080 x 2340 it is 2340 / 1080 =
    // 2.167: the picture is 4160 wide, ox is -1540, and the screen's left edge falls on picture
    // column 710.
    const double s = std::max(screen.x / p.w, screen.y / p.h);
    const double ox = (screen.x - p.w * s) / 2, oy = (screen.y - p.h * s) / 2;
    const int x0 = std::clamp(int((std::max(0.0f, r.x) - ox) / s), 0, p.w - 1);
    // The upper end is at least one past the lower, so even a rectangle thinner than a pixel or
    // off the screen covers one pixel and the mean never divides by zero.
    const int x1 = std::clamp(int((std::min(screen.x, r.x + r.w) - ox) / s), x0 + 1, p.w);
    const int y0 = std::clamp(int((std::max(0.0f, r.y) - oy) / s), 0, p.h - 1);
    const int y1 = std::clamp(int((std::min(screen.y, r.y + r.h) - oy) / s), y0 + 1, p.h);
    double sum = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) sum += p.l[size_t(y) * size_t(p.w) + size_t(x)];
    return sum / (double(x1 - x0) * (y1 - y0));
}

struct Look {
    // A picture of -1 means none, so the plain background colour counts.
    int bgColor, picture;
};

// Every background colour without a picture, then every picture, on the two flip designs (whose
// date lines differ) with the date, the weekday, the saying, the timer area and a running period.
TEST(Legibility, EveryPartStandsOutOverEveryBackgroundColourAndPicture) {
    // 26 colours and 8 pictures make 34 looks; with three sizes, two faces and two period states
    // that is 408 combinations.
    std::vector<Look> looks;
    for (int c = 0; c < 26; ++c) looks.push_back({c, -1});
    for (int p = 0; p < 8; ++p) looks.push_back({1, p});
    for (Vec2 size : {Vec2{1920, 1080}, Vec2{1080, 2340}, Vec2{480, 800}}) {
        App app;
        app.width = int(size.x), app.height = int(size.y);
        app.setTime(2026, 12, 24, 21, 41, 0);
        app.start();
        ModelManager& m = model(app);
        m.ShowDay = m.ShowWeek = m.ShowAphorism = m.ShowAlarm = 1;
        m.Time24Mode = 0;  // with the AM/PM mark
        for (int face : {0, 6}) {
            for (const Look& look : looks) {
                for (int period : {-1, 25}) {
                    m.ClockStyleId = face;
                    m.BgColorId = look.bgColor;
                    m.BgImageId = look.picture;
                    m.TomatoClockAlamTime = period;
                    m.TomatoClockAlamStartTime = app.clock.now();
                    // The model fields are only data until intUI applies them. The colours are
                    // read after two more frames, so they are those of the new look.
                    ui(app).intUI();
                    app.frames(2);
                    const Color bg = app.get<Image>("BgWin")->color();
                    // Luminance behind a node: the picture's mean under its bounds or the flat
                    // background, then each visible flip panel that contains the node's midpoint,
                    // blended on top in TimeBg order.
                    auto behind = [&](const Node* n) {
                        const RectF r = n->worldBounds();
                        double l = look.picture >= 0 ? pictureUnder(look.picture, r, size) : lum(bg);
                        const Vec2 mid{r.x + r.w / 2, r.y + r.h / 2};
                        for (const char* f : {"HMSWin", "HMWin", "HMWin1", "HMSWin2"})
                            if (app.shown(f))
                                for (Node* panel : app.scene().findComponent<timeManager>(f)->TimeBg)
                                    if (panel->activeInHierarchy() && panel->worldBounds().contains(mid))
                                        l = over(panel->get<Image>()->color(), l);
                        return l;
                    };
                    const std::string where = "face " + std::to_string(face) + " colour " + std::to_string(look.bgColor) +
                                              " picture " + std::to_string(look.picture) + " period " +
                                              std::to_string(period) + " at " + std::to_string(app.width) + "x" +
                                              std::to_string(app.height) + ": ";
                    std::vector<std::string> texts = {"AphorismWin/aphorism", "AlarmWin/Time"};
                    const std::string f = face == 0 ? "HMSWin" : "HMSWin2";
                    for (const char* l : {"WeekText", "DayText", "AMPM"}) texts.push_back(f + "/" + l);
                    for (const std::string& path : texts) {
                        // ASSERT stops the test here, as measuring a hidden label would say
                        // nothing about legibility.
                        ASSERT_TRUE(app.shown(path)) << where << path;
                        const Label* label = app.get<Label>(path);
                        const double b = behind(label->node());
                        // The label's alpha is blended in first, so a faint text is judged as it
                        // appears. Over pure black, a ratio of 3 needs a luminance of 0.1: 0.15 /
                        // 0.05.
                        EXPECT_GE(contrast(over(label->color(), b), b), 3.0) << where << path;
                    }
                    for (const char* button : {"SettingBtn", "BgmBtn", "RefreshBtn", "MyStyleIDBtn"}) {
                        Node* b = app.node(button);
                        // Two layers: the button's image over the background, then the icon over
                        // that result. The icon is compared with the button around it, not with
                        // the bare background.
                        const double around = over(b->get<Image>()->color(), behind(b));
                        const Color glyph = b->find("Icon")->get<Image>()->color();
                        EXPECT_GE(contrast(over(glyph, around), around), 3.0) << where << button;
                    }
                }
            }
        }
    }
}

// The idle focus time is fainter than a running one, on a dark look and on a light one.
TEST(Legibility, TheFocusTimeLooksIdleWhileNoPeriodRuns) {
    for (int bg : {1, 0}) {
        App app;
        app.start();
        ModelManager& m = model(app);
        m.ShowAlarm = 1;
        m.BgColorId = bg;
        ui(app).intUI();
        app.frame();
        const Label* time = app.get<Label>("AlarmWin/Time");
        // Idle and running differ in alpha, so that is what is compared.
        const float idle = time->color().a;
        m.TomatoClockAlamTime = 25;
        m.TomatoClockAlamStartTime = app.clock.now();
        app.frame();
        const float running = time->color().a;
        // The dark look must dim more: if running has alpha 1, idle has to be below 0.6 there and
        // below 0.9 on the light one.
        EXPECT_LT(idle, running * (bg == 1 ? 0.6f : 0.9f)) << "background " << bg;
        m.TomatoClockAlamTime = -1;  // cancelled
        // No intUI after the change: a frame alone must bring the idle look back, and to exactly
        // the same alpha.
        app.frame();
        EXPECT_EQ(time->color().a, idle) << "background " << bg;
    }
}

}  // namespace
}  // namespace grove::test
