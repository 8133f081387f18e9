// Grove Clock: a full-screen desk clock.
#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "ads/AdServices.hpp"
#include "app/CommandLine.hpp"
#include "app/ScriptDriver.hpp"
#include "app/scenes/Scenes.hpp"
#include "desktop/DesktopSettings.hpp"
#include "engine/Runtime.hpp"
#include "platform/LocalAdLayer.hpp"
#include "platform/SafeText.hpp"
#include "platform/StdRandom.hpp"
#include "platform/posix/AutostartEntry.hpp"
#include "platform/posix/DataFolderLock.hpp"
#include "platform/posix/DiskFiles.hpp"
#include "platform/posix/DiskTextResources.hpp"
#include "platform/posix/FileLog.hpp"
#include "platform/posix/JsonFilePreferenceStore.hpp"
#include "platform/posix/MemoryTuning.hpp"
#include "platform/sdl/SdlAudio.hpp"
#include "platform/sdl/SdlDevice.hpp"
#include "platform/sdl/SdlHost.hpp"
#include "platform/posix/StopSignals.hpp"
#include "platform/posix/SystemClock.hpp"

namespace fs = std::filesystem;
using namespace grove;

namespace {

// The per-user data folder: --data-dir, else SDL's preference path for the app.
std::string dataFolder(const CommandLine& cl) {
    if (!cl.dataDir.empty()) return cl.dataDir;
    std::string dir;
    // SDL returns a string the caller must free, or null when it has no folder to offer; null
    // leaves `dir` empty and the temporary folder below takes over.
    if (char* p = SDL_GetPrefPath("Grove", "GroveClock")) {
        dir = p;
        SDL_free(p);
    }
    if (dir.empty()) dir = (fs::temp_directory_path() / "groveclock").string();
    return dir;
}

// The resources shipped beside the binary (the build tree copies them there).
std::string resourceFolder() {
    std::vector<fs::path> candidates;
    if (char* base = SDL_GetBasePath()) {
        candidates.emplace_back(fs::path(base) / "resources");
        candidates.emplace_back(fs::path(base) / ".." / "share" / "groveclock" / "resources");
        SDL_free(base);
    }
    candidates.emplace_back(fs::current_path() / "resources");
    // The first candidate that is a directory wins: beside the binary, then ../share, then the
    // working directory. The error_code keeps a path that cannot be examined from throwing and
    // ending the search.
    for (auto& c : candidates) {
        std::error_code ec;
        if (fs::is_directory(c, ec)) return fs::weakly_canonical(c, ec).string();
    }
    // The working-directory entry is added unconditionally, so front() has something to return.
    // When no candidate was a directory, the caller gets the first one all the same.
    return candidates.front().string();
}

int runWindow(const CommandLine& cl, const std::string& dataDir, const std::string& resourceDir) {
    // Declaration order matters: locals are destroyed in reverse, so the runtime goes before the
    // host and before the services whose addresses it was given, and the log outlives the objects
    // built with it.
    SystemClock clock;
    FileLog log(dataDir, clock);
    JsonFilePreferenceStore prefs(dataDir, log, clock);
    DiskTextResources text(resourceDir, log);
    DiskFiles files(dataDir, log);
    SdlAudio audio(log);
    SdlDevice device(log);
    if (!cl.lang.empty()) device.setLanguageOverride(cl.lang);
    StdRandom random;
    LocalAdLayer ads(log);
    if (cl.adsFail) ads.setFailLoads(true);
    Services services{&clock, &prefs, &text, &files, &audio, &device, &log, &random};
    provideAdLayer(services, &ads);
    AutostartEntry autostart = AutostartEntry::fromEnvironment();
    services.extensions.set<LoginStart>(&autostart);

    HostOptions ho;
    ho.fullscreen = startsFullScreen(cl.fullscreen, prefs, log);
    // Width alone decides: a positive width brings its height with it, otherwise both keep the
    // defaults of HostOptions.
    if (cl.width > 0) {
        ho.width = cl.width;
        ho.height = cl.height;
    }
    SdlHost host(ho, log, text);
    if (!host.ok()) {
        std::fprintf(stderr, "groveclock: no window could be opened\n");
        return 1;
    }
    device.setScreenSize(host.width(), host.height());
    // The metrics come from the opened window, and must be in `services` before the runtime is
    // built from it.
    services.metrics = host.textMetrics();
    log.info("window " + std::to_string(host.width()) + "x" + std::to_string(host.height()) +
             (host.fullscreen() ? ", full screen" : ""));

    SceneRegistry registry;
    registerScenes(registry);
    Runtime runtime(services, registry);
    runtime.setScreenSize(host.width(), host.height());
    runtime.loadScene(cl.scene);  // a known name: main checked it
    log.info("data folder: " + safeText(dataDir));

    using steady = std::chrono::steady_clock;
    auto last = steady::now();
    bool firstFrameLogged = false;
    while (!device.quitRequested() && !stopsignals::received()) {
        if (!host.pollEvents(runtime)) break;
        const auto now = steady::now();
        const double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        device.setScreenSize(host.width(), host.height());
        // A pause of 5 s reaches the scene as 1 s. `last` has already moved on, so the other 4 s
        // are dropped rather than made up in later frames.
        runtime.frame(std::min(dt, 1.0));
        audio.idle();
        if (!host.keysLeftOver(runtime)) {
            log.info("quit from the keyboard");
            break;
        }
        // render() stands first in the condition so that it runs on each pass that gets here; the
        // log line waits for a first present time that is not negative.
        if (runtime.render(host) && !firstFrameLogged && host.firstPresentMs() >= 0) {
            firstFrameLogged = true;
            log.info("first frame presented after " + std::to_string(std::lround(host.firstPresentMs())) + " ms");
        }
        if (!host.waitEvents(runtime, runtime.idleDelay())) break;
    }
    log.info("frames presented: " + std::to_string(host.framesPresented()));
    // Asked again after the loop, so a signal that arrived while the loop was ending for another
    // reason still sets the exit code.
    if (const int signal = stopsignals::received()) {
        log.info("stopped by signal " + std::to_string(signal));
        return stopsignals::exitCode(signal);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    returnLargeBuffersToTheSystem();
    std::string error;
    auto cl = parseCommandLine(argc, argv, error);
    if (!cl) {
        std::fprintf(stderr, "groveclock: %s\n%s", error.c_str(), usageText());
        return 2;
    }
    if (cl->help) {
        std::fputs(usageText(), stdout);
        return 0;
    }
    {
        // This registry serves the name check and is gone at the end of the block. A wrong scene
        // name thus ends the program before a data folder is created or a window opened.
        SceneRegistry registry;
        registerScenes(registry);
        if (!registry.has(cl->scene)) {
            std::fprintf(stderr, "groveclock: no scene named '%s'\n", safeText(cl->scene).c_str());
            return 2;
        }
    }
    // Before SDL starts: SDL then leaves these signals to us.
    stopsignals::install();
    const std::string dataDir = dataFolder(*cl);
    std::error_code ec;
    // This error code is not read: a folder that cannot be used is reported through the lock
    // below, with the text of its problem().
    fs::create_directories(dataDir, ec);
    // One app per data folder: two writing the same settings would undo each other's changes.
    DataFolderLock lock(dataDir);
    // The lock is a local of main, so it stays held through either run below. Status 2 stands for
    // a start that was refused, while runWindow returns 1 when no window opens.
    if (!lock.held()) {
        if (lock.busy())
            std::fprintf(stderr, "groveclock: another Grove Clock is using the data folder '%s'\n",
                         safeText(dataDir).c_str());
        else
            std::fprintf(stderr, "groveclock: cannot use the data folder '%s': %s\n", safeText(dataDir).c_str(),
                         lock.problem().c_str());
        return 2;
    }
    const std::string resourceDir = resourceFolder();
    if (cl->headless) return runScript(*cl, dataDir, resourceDir);
    return runWindow(*cl, dataDir, resourceDir);
}
