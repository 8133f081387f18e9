/*
 * Runs the app's main scene inside a test process. App owns the services apart from the fonts and
 * hands their addresses to Services; start() builds a Runtime on them and loads the scene. A test
 * seeds preferences, texts or the device before start(), then moves time with frames() or
 * seconds() and reads the outcome through node paths. The store, files and clock outlive the
 * Runtime, so restart() brings up a fresh scene on what the previous one left behind.
 */
#pragma once
// The real main scene on headless services: a manual clock, an in-memory store that remembers the
// order of writes, a recording log, text measured in the installed fonts. Frames advance the
// clock by exactly 1/60 s each.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "RealFonts.hpp"
#include "ads/AdServices.hpp"
#include "app/scenes/Scenes.hpp"
#include "engine/Button.hpp"
#include "engine/Label.hpp"
#include "engine/Runtime.hpp"
#include "platform/LocalAdLayer.hpp"
#include "platform/headless/HeadlessDevice.hpp"
#include "platform/headless/ManualClock.hpp"
#include "platform/headless/MemoryPreferenceStore.hpp"
#include "platform/headless/RecordingAudio.hpp"
#include "platform/headless/RecordingLog.hpp"
#include "platform/headless/SeededRandom.hpp"

namespace grove::test {

// Three sets on their own add 3 to persists, while the same three inside a batch add 1. The key
// goes into writes either way, repeats included.
class OrderedStore : public MemoryPreferenceStore {
public:
    std::vector<std::string> writes;
    int persists = 0;  // times a file-backed store would write its file: unbatched sets and outer batches
    void setInt(const std::string& key, int value) override {
        written(key);
        MemoryPreferenceStore::setInt(key, value);
    }
    void setString(const std::string& key, const std::string& value) override {
        written(key);
        MemoryPreferenceStore::setString(key, value);
    }
    void beginBatch() override { ++depth_; }
    // Only the end that brings the depth back to 0 counts, so begin, begin, set, end, end adds
    // one. An outer batch counts even if nothing was set in it. Calls must pair with beginBatch(),
    // as the depth is not checked.
    void endBatch() override {
        if (--depth_ == 0) ++persists;
    }

private:
    void written(const std::string& key) {
        writes.push_back(key);
        if (depth_ == 0) ++persists;
    }
    int depth_ = 0;
};

class MemoryText : public TextResources {
public:
    std::map<std::string, std::string> texts;
    std::optional<std::string> load(const std::string& name) const override {
        auto it = texts.find(name);
        // An unknown name gives nullopt, which differs from a known resource with empty text.
        if (it == texts.end()) return std::nullopt;
        return it->second;
    }
    std::string assetPath(const std::string&) const override { return ""; }
};

class MemoryFiles : public Files {
public:
    std::map<std::string, std::string> files;
    // While set, every write fails with this errno and changes nothing.
    int failWrites = 0;
    std::string dataPath() const override { return "/memory"; }
    bool exists(const std::string& name) const override { return files.count(name) != 0; }
    std::optional<std::string> readAll(const std::string& name) const override {
        auto it = files.find(name);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    bool writeAll(const std::string& name, const std::string& text) override {
        if (failWrites) return false;
        files[name] = text;
        return true;
    }
    // This is the current setting and not a memory of the last failure, so it returns to 0 as soon
    // as a test clears failWrites.
    int lastWriteError() const override { return failWrites; }
};

// A text resource that ships with the app.
inline std::string shippedText(const std::string& name) {
    // Binary mode keeps the line ends as they are in the file. A file that cannot be opened gives
    // an empty string and no error.
    std::ifstream in(std::string(GROVE_RESOURCE_DIR) + "/" + name + ".txt", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
// The word table that ships with the app.
inline std::string wordTable() { return shippedText("Language"); }

class App {
public:
    ManualClock clock{DateTime::fromParts(2026, 12, 22, 21, 6, 0)};
    OrderedStore prefs;
    MemoryText text;
    MemoryFiles files;
    RecordingAudio audio;
    HeadlessDevice device;
    RecordingLog log;
    // The fixed seed makes the draws repeat from run to run.
    SeededRandom random{7};
    LocalAdLayer ads{log};
    // Points at the members declared above, so an App has to stay where it was constructed.
    Services services{&clock, &prefs, &text, &files, &audio, &device, &log, &random, &realFonts()};
    SceneRegistry registry;
    // Declared after the services and the registry, so it is destroyed before them.
    std::unique_ptr<Runtime> rt;
    int width = 1920, height = 1080;

    // Most tests start past the privacy notice, which would otherwise cover the screen.
    explicit App(bool privacyAccepted = true) {
        registerScenes(registry);
        provideAdLayer(services, &ads);
        text.texts["Language"] = wordTable();
        for (const char* name : {"Aphorism_en", "Aphorism_cn"}) text.texts[name] = shippedText(name);
        if (privacyAccepted) {
            prefs.setInt("PrivacyAccepted", 1);
            // Leaves writes empty, so a test sees only the keys written after construction.
            // persists is not reset and still counts this one set.
            prefs.writes.clear();
        }
    }

    void start() {
        // Destroys the old runtime first. The assignment alone would build the new one while the
        // old one still used the same services.
        rt.reset();
        rt = std::make_unique<Runtime>(services, registry);
        device.setScreenSize(width, height);
        rt->setScreenSize(width, height);
        // A failed assertion leaves start() but not the calling test.
        ASSERT_TRUE(rt->loadScene("demoMainScenes"));
    }
    void restart() { start(); }

    void setTime(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
        clock.set(DateTime::fromParts(y, mo, d, h, mi, s, ms));
        // Drops the part of a millisecond carried from earlier frames, so the new time counts from
        // a clean start.
        frac_ = 0;
    }
    // One frame of exactly 1/60 s of clock time (kept exact over many frames).
    void frame() {
        // The clock takes whole milliseconds, so the remainder is carried: the first frame moves
        // it 16 ms and the second 17. Cutting 16.67 to 16 each time would lose 40 ms a second. The
        // clock moves before the runtime steps, so the frame already sees the new time.
        frac_ += 1000.0 / 60.0;
        const int64_t whole = int64_t(std::floor(frac_));
        frac_ -= double(whole);
        clock.set(clock.now().addMilliseconds(whole));
        rt->frame(1.0 / 60.0);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Rounds to the nearest frame: 0.6 s is 36 frames.
    void seconds(double s) { frames(int(std::lround(s * 60))); }

    Scene& scene() { return *rt->scene(); }
    Node* node(const std::string& path) {
        Node* n = scene().findPath(path);
        EXPECT_NE(n, nullptr) << "no node " << path;
        return n;
    }
    template <class T>
    T* get(const std::string& path) {
        Node* n = node(path);
        // A missing node has already failed the test in node(). A node without the component gives
        // null with no failure recorded here, so callers that dereference rely on it being there.
        return n ? n->get<T>() : nullptr;
    }
    std::string textOf(const std::string& path) {
        Label* l = get<Label>(path);
        return l ? l->text() : "<no label>";
    }
    bool shown(const std::string& path) {
        Node* n = node(path);
        return n && n->activeInHierarchy();
    }
    // Press and release each get a frame of their own, so a tap also advances the clock by two
    // frames. Both use the centre as it was before the press, even if the node moves in between.
    void tap(const std::string& path) {
        Node* n = node(path);
        ASSERT_NE(n, nullptr);
        const RectF b = n->worldBounds();
        const Vec2 c{b.x + b.w / 2, b.y + b.h / 2};
        rt->pointer({PointerEvent::Type::Press, c});
        frame();
        rt->pointer({PointerEvent::Type::Release, c});
        frame();
    }
    int countLog(const std::string& line) const {
        int n = 0;
        // Counts lines equal to the whole text; a line that merely contains it adds 0.
        for (auto& l : log.lines()) n += l == line;
        return n;
    }

private:
    double frac_ = 0;
};

}  // namespace grove::test
