#pragma once
// A runtime on headless services for engine tests: a manual clock that frames move forward,
// a recording log, and Probe, a component that writes each lifecycle call into a shared journal
// ("awake a", "start a", "update a", "destroy a") and runs optional hooks.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Node.hpp"
#include "engine/Runtime.hpp"
#include "engine/Scene.hpp"
#include "platform/headless/HeadlessDevice.hpp"
#include "platform/headless/ManualClock.hpp"
#include "platform/headless/MemoryPreferenceStore.hpp"
#include "platform/headless/RecordingAudio.hpp"
#include "platform/headless/RecordingLog.hpp"
#include "platform/headless/SeededRandom.hpp"

namespace grove::test {

struct Journal {
    std::vector<std::string> lines;

    void add(std::string line) { lines.push_back(std::move(line)); }
    int count(std::string_view line) const { return int(std::count(lines.begin(), lines.end(), line)); }
    // Position of the first line equal to `line`, or -1.
    int indexOf(std::string_view line) const {
        auto it = std::find(lines.begin(), lines.end(), line);
        return it == lines.end() ? -1 : int(it - lines.begin());
    }
    // The lines that start with `prefix`, in order.
    std::vector<std::string> with(std::string_view prefix) const {
        std::vector<std::string> out;
        for (auto& l : lines)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
    int firstWith(std::string_view prefix) const {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].rfind(prefix, 0) == 0) return int(i);
        return -1;
    }
    int lastWith(std::string_view prefix) const {
        for (size_t i = lines.size(); i-- > 0;)
            if (lines[i].rfind(prefix, 0) == 0) return int(i);
        return -1;
    }
};

class Probe : public Component {
public:
    Probe(Journal& journal, std::string tag, int priority = 0)
        : journal_(&journal), tag_(std::move(tag)), priority_(priority) {}

    std::function<void(Probe&)> onAwake, onStart, onUpdate, onFixedUpdate, onDestroyed;
    std::function<void(Probe&, const PointerEvent&)> onPointer;
    int updates = 0, fixedUpdates = 0;

    const std::string& tag() const { return tag_; }
    int startPriority() const override { return priority_; }
    void awake() override {
        journal_->add("awake " + tag_);
        if (onAwake) onAwake(*this);
    }
    void start() override {
        journal_->add("start " + tag_);
        if (onStart) onStart(*this);
    }
    void update() override {
        ++updates;
        journal_->add("update " + tag_);
        if (onUpdate) onUpdate(*this);
    }
    void fixedUpdate() override {
        ++fixedUpdates;
        if (onFixedUpdate) onFixedUpdate(*this);
    }
    void onGUI(const PointerEvent& e) override {
        if (onPointer) onPointer(*this, e);
    }
    void onMessage(const std::string& m) override { journal_->add("message " + tag_ + " " + m); }
    void onDestroy() override {
        journal_->add("destroy " + tag_);
        if (onDestroyed) onDestroyed(*this);
    }
    std::unique_ptr<Component> clone(const CloneMap&) const override {
        auto p = std::make_unique<Probe>(*journal_, tag_, priority_);
        p->onAwake = onAwake;
        p->onStart = onStart;
        p->onUpdate = onUpdate;
        p->onFixedUpdate = onFixedUpdate;
        p->onDestroyed = onDestroyed;
        p->onPointer = onPointer;
        return p;
    }

private:
    Journal* journal_;
    std::string tag_;
    int priority_;
};

// Owns the services and a runtime on a 1000x500 screen. load() builds a scene from a lambda.
class Engine {
public:
    static constexpr double Frame = Runtime::FrameStep;

    ManualClock clock{DateTime::fromParts(2026, 3, 14, 9, 26, 53, 0)};
    MemoryPreferenceStore prefs;
    RecordingAudio audio;
    HeadlessDevice device;
    RecordingLog log;
    SeededRandom random{1};
    Services services{&clock, &prefs, nullptr, nullptr, &audio, &device, &log, &random};
    SceneRegistry registry;
    Journal journal;  // before the runtime: probes write to it while the last scene ends
    Runtime rt{services, registry};

    Engine() { rt.setScreenSize(1000, 500); }

    Scene& load(SceneRegistry::Builder build, const std::string& name = "test") {
        registry.add(name, std::move(build));
        EXPECT_TRUE(rt.loadScene(name));
        return *rt.scene();
    }
    Scene& scene() const { return *rt.scene(); }
    Node* root() const { return rt.scene()->root(); }
    Node* find(std::string_view name) const { return rt.scene()->find(name); }

    void frame(double dt = Frame) {
        clock.advance(dt);
        rt.frame(dt);
    }
    void frames(int n, double dt = Frame) {
        for (int i = 0; i < n; ++i) frame(dt);
    }
    // Frames of dt until `seconds` have passed (to within half a frame).
    void run(double seconds, double dt = Frame) { frames(int(seconds / dt + 0.5), dt); }

    void press(Vec2 p) { rt.pointer({PointerEvent::Type::Press, p}); }
    void drag(Vec2 p) { rt.pointer({PointerEvent::Type::Drag, p}); }
    void release(Vec2 p) { rt.pointer({PointerEvent::Type::Release, p}); }
    void tap(Vec2 p) {
        press(p);
        release(p);
        frame();
    }

    bool logged(const std::string& fragment) const {
        for (auto& e : log.errors())
            if (e.find(fragment) != std::string::npos) return true;
        return false;
    }
};

}  // namespace grove::test
