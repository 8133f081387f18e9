/*
 * Lets a test build a scene, render it through the real SDL backend and compare the result pixel
 * by pixel. Stage::show comes first, since it creates the host and the runtime that the other
 * calls dereference. A shot then travels from the runtime to a host, into a picture file in the
 * temporary folder, and back through loadShot as a Shot. Comparing shoot with shootFresh tells
 * whether incremental drawing ends in the same picture as drawing everything anew.
 */
#pragma once
// A scene built by hand and shown in an offscreen SDL window, with the frame read back from a
// screenshot as plain RGB pixels.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.hpp"
#include "platform/TempDir.hpp"
#include "platform/headless/HeadlessDevice.hpp"
#include "platform/headless/ManualClock.hpp"
#include "platform/headless/MemoryPreferenceStore.hpp"
#include "platform/headless/RecordingAudio.hpp"
#include "platform/headless/RecordingLog.hpp"
#include "platform/headless/SeededRandom.hpp"
#include "platform/posix/DiskTextResources.hpp"
#include "platform/sdl/SdlHost.hpp"

namespace grove::testing {

struct Rgb {
    int r = 0, g = 0, b = 0;
    // The tolerance applies to each channel separately, so with the default of 3 a colour may be
    // off by 3 in all of them at once.
    bool near(Rgb o, int tolerance = 3) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance && std::abs(b - o.b) <= tolerance;
    }
    bool dark() const { return r < 8 && g < 8 && b < 8; }
};

inline std::ostream& operator<<(std::ostream& os, Rgb c) { return os << "rgb(" << c.r << "," << c.g << "," << c.b << ")"; }

struct Shot {
    int w = 0, h = 0;
    std::vector<Rgb> px;
    // Pixels are stored row by row from the top. There is no bounds check, so callers keep x below
    // w and y below h.
    Rgb at(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
    bool operator==(const Shot& o) const {
        // Sizes are compared first because the loop indexes both pixel lists by the length of this
        // one.
        if (w != o.w || h != o.h) return false;
        for (size_t i = 0; i < px.size(); ++i)
            if (!px[i].near(o.px[i], 0)) return false;
        return true;
    }
    // Pixels in [x0,x1) x [y0,y1) that are not the black background.
    int inked(int x0, int y0, int x1, int y1) const {
        int n = 0;
        // The box is clamped to the picture, so parts of it outside count as nothing.
        for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(w, x1); ++x) n += !at(x, y).dark();
        return n;
    }
};

inline Shot loadShot(const std::string& path) {
    Shot shot;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        ADD_FAILURE() << "cannot load " << path << ": " << IMG_GetError();
        return shot;
    }
    // Converting to one 32-bit layout makes the shifts below hold for whatever format the file was
    // loaded in: 0xFF336699 gives 51, 102, 153.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    shot.w = s->w;
    shot.h = s->h;
    for (int y = 0; y < s->h; ++y) {
        // Rows are found by pitch, which is in bytes and may exceed w * 4 when rows are padded.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            shot.px.push_back({int(row[x] >> 16 & 0xFF), int(row[x] >> 8 & 0xFF), int(row[x] & 0xFF)});
    }
    SDL_FreeSurface(s);
    return shot;
}

class Stage {
public:
    using Builder = std::function<void(Node* screen)>;

    Stage() : resources(dir.str(), log) {}

    // Opens an offscreen window of w x h and builds the scene in it.
    Scene& show(int w, int h, Builder build) {
        // A repeated show drops the old runtime before the host it rendered to.
        rt.reset();
        host.reset();
        host = std::make_unique<SdlHost>(HostOptions{true, false, w, h, "test"}, log, resources);
        EXPECT_TRUE(host->ok());
        // The builder is captured by value, so the registered function does not depend on this
        // call's argument.
        registry.add("stage", [build](Scene& s) { build(s.root()); });
        rt = std::make_unique<Runtime>(services, registry);
        rt->setScreenSize(w, h);
        rt->loadScene("stage");
        return *rt->scene();
    }
    Scene& scene() { return *rt->scene(); }

    // Renders what changed and reads the whole frame back.
    Shot shoot() {
        rt->render(*host);
        return read(*host);
    }
    // The same scene drawn whole by a window of its own.
    Shot shootFresh() {
        // The size is taken from the current host, since shots of different sizes never compare
        // equal.
        SdlHost fresh(HostOptions{true, false, host->width(), host->height(), "fresh"}, log, resources);
        rt->redraw(fresh);
        return read(fresh);
    }
    Shot read(SdlHost& h) {
        // Each read overwrites the same file, but its pixels are loaded before returning, so
        // earlier shots stay intact.
        const std::string path = dir / "shot.png";
        EXPECT_TRUE(h.screenshot(path));
        return loadShot(path);
    }

    // Member order matters: resources needs dir and log already built, services holds pointers to
    // the members above it, and rt comes last so that it is destroyed before all it uses.
    TempDir dir;
    RecordingLog log;
    ManualClock clock;
    MemoryPreferenceStore prefs;
    HeadlessDevice device;
    RecordingAudio audio;
    SeededRandom random;
    DiskTextResources resources;
    Services services{&clock, &prefs, &resources, nullptr, &audio, &device, &log, &random};
    SceneRegistry registry;
    std::unique_ptr<SdlHost> host;
    std::unique_ptr<Runtime> rt;
};

}  // namespace grove::testing
