// Frame times of the real scene drawn by the software renderer: during a window slide and during
// a flip of the seconds card. Prints the median and the 95th percentile in milliseconds.
// Usage: bench_frames [WxH] [resource dir]; GROVE_FLIP_SECONDS=N flips for N seconds (5) for a steadier median.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ads/AdServices.hpp"
#include "app/scenes/Scenes.hpp"
#include "engine/Runtime.hpp"
#include "platform/LocalAdLayer.hpp"
#include "platform/headless/HeadlessDevice.hpp"
#include "platform/headless/ManualClock.hpp"
#include "platform/headless/MemoryPreferenceStore.hpp"
#include "platform/headless/RecordingAudio.hpp"
#include "platform/headless/RecordingLog.hpp"
#include "platform/headless/SeededRandom.hpp"
#include "platform/posix/DiskFiles.hpp"
#include "platform/posix/DiskTextResources.hpp"
#include "platform/sdl/SdlHost.hpp"
#include "screen/UIManager.hpp"
#include "settings/ModelManager.hpp"

using namespace grove;
using steady = std::chrono::steady_clock;

namespace {

struct Stats {
    double median, p95, max;
};

// Works on its own copy, so sorting leaves the caller's samples in order. With 144 samples the
// median is v[72], the upper of the two middle ones, and p95 is v[136], from 136.8 cut down. No
// samples give zeros.
Stats stats(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    if (v.empty()) return {0, 0, 0};
    return {v[v.size() / 2], v[std::min(v.size() - 1, size_t(double(v.size()) * 0.95))], v.back()};
}

}  // namespace

int main(int argc, char** argv) {
    int w = 1920, h = 1080;
    // Both numbers must match: "1280x720" is taken, "1280" alone ends in the usage line.
    if (argc > 1 && std::sscanf(argv[1], "%dx%d", &w, &h) != 2) {
        std::fprintf(stderr, "usage: bench_frames [WxH] [resource dir]\n");
        return 2;
    }
    const std::string resources = argc > 2 ? argv[2] : std::string(GROVE_RESOURCE_DIR);
    const std::string data = (std::filesystem::temp_directory_path() / "grove-bench-frames").string();

    RecordingLog log;
    // Moves only when advanced below, so what the scene shows does not depend on the machine's
    // speed.
    ManualClock clock(DateTime::fromParts(2026, 12, 22, 21, 6, 0, 500));
    MemoryPreferenceStore prefs;
    prefs.setInt("PrivacyAccepted", 1);
    DiskTextResources text(resources, log);
    DiskFiles files(data, log);
    RecordingAudio audio;
    HeadlessDevice device("English", w, h);
    SeededRandom random;
    LocalAdLayer ads(log);
    Services services{&clock, &prefs, &text, &files, &audio, &device, &log, &random};
    provideAdLayer(services, &ads);

    HostOptions ho;
    ho.offscreen = true;
    ho.width = w;
    ho.height = h;
    SdlHost host(ho, log, text);
    if (!host.ok()) return 1;
    SceneRegistry registry;
    registerScenes(registry);
    // Comes from the host, so it can be filled in only now, but before the Runtime is built on
    // these services.
    services.metrics = host.textMetrics();
    Runtime rt(services, registry);
    rt.setScreenSize(w, h);
    if (!rt.loadScene("demoMainScenes")) return 1;

    // The scene's clock and the frame step move by the same 1/60 s however long the work takes.
    // The result is real time, for update and drawing together.
    auto frame = [&]() {
        const auto t0 = steady::now();
        clock.advance(1.0 / 60.0);
        rt.frame(1.0 / 60.0);
        rt.render(host);
        return std::chrono::duration<double, std::milli>(steady::now() - t0).count();
    };
    // Warm up: fonts, pictures and glyphs into their caches.
    for (int i = 0; i < 180; ++i) frame();

    std::vector<double> flip;
    // Text that is not a number reads as 0 and is raised to 1, so at least one second is run.
    const int flipSeconds = std::getenv("GROVE_FLIP_SECONDS") ? std::max(1, std::atoi(std::getenv("GROVE_FLIP_SECONDS"))) : 5;
    for (int s = 0; s < flipSeconds; ++s) {
        // 60 steps of 1/60 s make one second of scene time, so each outer turn takes in one change
        // of the seconds.
        for (int i = 0; i < 60; ++i) {
            const double ms = frame();
            // Frames with nothing moving are left out, as they would pull the median down.
            if (rt.animating()) flip.push_back(ms);
        }
    }
    UIManager* ui = rt.scene()->findComponent<UIManager>("UIManager");
    std::vector<double> slide;
    // Open, close, open, close at 36 frames each gives 144 samples, and the last turn closes the
    // window before the analog face is measured.
    for (int n = 0; n < 4; ++n) {
        if (n % 2 == 0)
            ui->OpenSettingWin();
        else
            ui->CloseSettingWin();
        for (int i = 0; i < 36; ++i) slide.push_back(frame());
    }
    // The analog face: its second hand sweeps on every frame it asks for.
    ModelManager* model = rt.scene()->findComponent<ModelManager>("ModelManager");
    // Must be set before intUI is called, so that the call finds the new style.
    model->ClockStyleId = 3;
    ui->intUI();
    // Half a second of unmeasured frames keeps the first drawing of the new face out of the
    // figures.
    for (int i = 0; i < 30; ++i) frame();
    // At the pace the face asks for, as the window's loop runs it: each step a drawn frame.
    std::vector<double> sweep;
    // Counts scene seconds, not real ones.
    double swept = 0;
    while (swept < 4.0) {
        // The floor of 1/240 s keeps the loop moving when the runtime asks for no delay; a step of
        // 0 would never bring swept to 4.
        const double dt = std::max(rt.idleDelay(), 1.0 / 240.0);
        const auto t0 = steady::now();
        clock.advance(dt);
        rt.frame(dt);
        const bool drawn = rt.render(host);
        const double ms = std::chrono::duration<double, std::milli>(steady::now() - t0).count();
        // A step that drew nothing is no sample, but its time still counts in swept.
        if (drawn) sweep.push_back(ms);
        swept += dt;
    }
    const Stats f = stats(flip), s = stats(slide), a = stats(sweep);
    std::printf("%dx%d flip frames: median %.3f ms, p95 %.3f ms, max %.2f ms (%zu frames)\n", w, h, f.median, f.p95,
                f.max, flip.size());
    std::printf("%dx%d slide frames: median %.3f ms, p95 %.3f ms, max %.2f ms (%zu frames)\n", w, h, s.median, s.p95,
                s.max, slide.size());
    // The rate is drawn frames per scene second: 120 frames over 4.0 s print as 30.0. It tells how
    // often the face was redrawn, not how fast the machine could draw it.
    std::printf("%dx%d analog frames: median %.3f ms, p95 %.3f ms, max %.2f ms (%zu frames, %.1f a second)\n", w, h,
                a.median, a.p95, a.max, sweep.size(), double(sweep.size()) / swept);
    return 0;
}
