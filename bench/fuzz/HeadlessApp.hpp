#pragma once
// The app's own scenes on the fuzz targets' headless services.
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "Headless.hpp"
#include "app/scenes/Scenes.hpp"
#include "engine/Runtime.hpp"
#include "engine/Scene.hpp"
#include "platform/LocalAdLayer.hpp"
#include "platform/Services.hpp"
#include "platform/headless/HeadlessDevice.hpp"
#include "platform/headless/ManualClock.hpp"
#include "platform/headless/MemoryPreferenceStore.hpp"
#include "platform/headless/RecordingAudio.hpp"
#include "platform/headless/SeededRandom.hpp"

namespace grove::fuzz {

// A text resource as it ships (GROVE_RESOURCE_DIR is set by the build).
inline std::string shippedText(const std::string& name) {
    std::ifstream in(std::string(GROVE_RESOURCE_DIR) + "/" + name + ".txt", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The app's scenes on headless services: no fonts (layouts estimate), a fixed clock, the shipped
// texts unless a target replaces one. Built once per process; a target changes the services'
// contents between inputs.
struct App {
    ManualClock clock{DateTime::fromParts(2026, 12, 22, 21, 6, 0)};
    MemoryPreferenceStore prefs;
    MemoryText text;
    MemoryFiles files;
    RecordingAudio audio;
    HeadlessDevice device;
    ShortLog log;
    SeededRandom random{7};
    LocalAdLayer ads{log};
    Services services{&clock, &prefs, &text, &files, &audio, &device, &log, &random, &ads, nullptr};
    SceneRegistry registry;
    Runtime rt{services, registry};

    explicit App(const std::string& scene = "demoMainScenes") {
        registerScenes(registry);
        for (const char* name : {"Language", "Aphorism_en", "Aphorism_cn"}) text.texts[name] = shippedText(name);
        prefs.setInt("PrivacyAccepted", 1);
        rt.setScreenSize(1920, 1080);
        if (!rt.loadScene(scene)) std::abort();
        rt.frame(Runtime::FrameStep);
    }
    Scene& scene() { return *rt.scene(); }
    template <class T>
    T& component(const char* objectName) {
        T* c = scene().findComponent<T>(objectName);
        if (!c) std::abort();
        return *c;
    }
    // One frame: ends what was detached in the last one.
    void frame() { rt.frame(Runtime::FrameStep); }
};

}  // namespace grove::fuzz
