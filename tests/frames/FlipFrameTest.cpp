// The main screen's flip face drawn by the software renderer, frame after frame, as the window
// runs it: a frame that only moves a fold allocates nothing, every frame of a fold drawn change
// by change is the frame drawn whole, and what the renderer keeps from frame to frame gives way
// to a new look.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "ads/AdServices.hpp"
#include "app/scenes/Scenes.hpp"
#include "engine/Runtime.hpp"
#include "platform/LocalAdLayer.hpp"
#include "platform/TempDir.hpp"  // tests/platform
#include "platform/headless/HeadlessDevice.hpp"
#include "platform/headless/RecordingHost.hpp"
#include "platform/headless/ManualClock.hpp"
#include "platform/headless/MemoryPreferenceStore.hpp"
#include "platform/headless/RecordingAudio.hpp"
#include "platform/headless/RecordingLog.hpp"
#include "platform/headless/SeededRandom.hpp"
#include "platform/posix/DiskFiles.hpp"
#include "platform/posix/DiskTextResources.hpp"
#include "platform/sdl/FontLibrary.hpp"
#include "platform/sdl/SdlHost.hpp"
#include "platform/sdl/SdlRenderer.hpp"
#include "screen/UIManager.hpp"
#include "faces/timeManager.hpp"
#include "engine/Label.hpp"
#include "settings/ModelManager.hpp"

// Every allocation of this test program is counted.
namespace {
std::atomic<long> allocations{0};
// Out of line, so the compiler does not pair the malloc inside new with the free inside delete.
[[gnu::noinline]] void* take(std::size_t n) { return std::malloc(n ? n : 1); }
[[gnu::noinline]] void give(void* p) { std::free(p); }
}  // namespace

void* operator new(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = take(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return take(n);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p, const std::nothrow_t&) noexcept { give(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { give(p); }
void operator delete(void* p) noexcept { give(p); }
void operator delete[](void* p) noexcept { give(p); }
void operator delete(void* p, std::size_t) noexcept { give(p); }
void operator delete[](void* p, std::size_t) noexcept { give(p); }

namespace grove {
namespace {

struct MainScreen {
    explicit MainScreen(int w, int h)
        : clock(DateTime::fromParts(2026, 12, 22, 21, 6, 0, 500)),
          text(GROVE_RESOURCE_DIR, log),
          files(dir.str(), log),
          device("English", w, h),
          ads(log),
          host(HostOptions{true, false, w, h, "flip"}, log, text) {
        prefs.setInt("PrivacyAccepted", 1);
        provideAdLayer(services, &ads);
        registerScenes(registry);
        services.metrics = host.textMetrics();
        rt.setScreenSize(w, h);
        rt.loadScene("demoMainScenes");
    }
    // One frame at 60 a second, drawn; the allocations it made.
    long frame() {
        const long before = allocations.load();
        clock.advance(1.0 / 60.0);
        rt.frame(1.0 / 60.0);
        rt.render(host);
        return allocations.load() - before;
    }
    // The frame as this host drew it, change by change, and as a new host draws it whole.
    bool sameAsDrawnWhole() {
        const std::string mine = dir / "mine.png", whole = dir / "whole.png";
        SdlHost fresh(HostOptions{true, false, host.width(), host.height(), "whole"}, log, text);
        rt.redraw(fresh);
        if (!host.screenshot(mine) || !fresh.screenshot(whole)) return false;
        SDL_Surface* a = IMG_Load(mine.c_str());
        SDL_Surface* b = IMG_Load(whole.c_str());
        bool same = a && b && a->w == b->w && a->h == b->h && a->format->format == b->format->format;
        for (int y = 0; same && y < a->h; ++y)
            same = std::memcmp(static_cast<uint8_t*>(a->pixels) + y * a->pitch, static_cast<uint8_t*>(b->pixels) + y * b->pitch,
                               size_t(a->w) * a->format->BytesPerPixel) == 0;
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
        return same;
    }
    ModelManager& model() { return *rt.scene()->findComponent<ModelManager>("ModelManager"); }
    UIManager& ui() { return *rt.scene()->findComponent<UIManager>("UIManager"); }

    testing::TempDir dir;
    RecordingLog log;
    ManualClock clock;
    MemoryPreferenceStore prefs;
    DiskTextResources text;
    DiskFiles files;
    RecordingAudio audio;
    HeadlessDevice device;
    SeededRandom random;
    LocalAdLayer ads;
    Services services{&clock, &prefs, &text, &files, &audio, &device, &log, &random};
    SdlHost host;
    SceneRegistry registry;
    Runtime rt{services, registry};
};

// Renderers on surfaces of their own, given every frame: one draws the changes since the frame
// before, as the window's does; another draws it whole, or, when `fresh`, a new one does, from
// nothing kept (every text made anew: too slow for every frame at 4K).
struct TwinHost : Host {
    TwinHost(int w, int h, Log& log, TextResources& text)
        : log(log), text(text), fonts(log), changes(log, text, fonts), whole(log, text, fonts),
          a(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888)),
          b(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888)) {
        ok = a && b && changes.setTarget(a) && whole.setTarget(b);
    }
    ~TwinHost() override {
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
    }
    int width() const override { return a ? a->w : 0; }
    int height() const override { return a ? a->h : 0; }
    bool pollEvents(Runtime&) override { return true; }
    bool waitEvents(Runtime&, double) override { return true; }
    bool keysLeftOver(Runtime&) override { return true; }
    void setTextInput(bool) override {}
    const std::vector<IRect>& render(const DisplayList& list) override {
        if (fresh) {
            SdlRenderer anew(log, text, fonts);
            ok = ok && anew.setTarget(b);
            anew.draw(list, true);
        } else {
            whole.draw(list, true);
        }
        return changes.draw(list, false);
    }
    void present() override {}
    // Pixels (their colours) where the two differ.
    long differing() const {
        long n = 0;
        for (int y = 0; y < a->h; ++y) {
            const Uint32* p = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(a->pixels) + y * a->pitch);
            const Uint32* q = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(b->pixels) + y * b->pitch);
            for (int x = 0; x < a->w; ++x) n += ((p[x] ^ q[x]) & 0xFFFFFF) != 0;
        }
        return n;
    }
    Log& log;
    TextResources& text;
    FontLibrary fonts;
    SdlRenderer changes, whole;
    SDL_Surface *a, *b;
    bool fresh = false;
    bool ok = false;
};

// The seconds fold from start to end, at 1080p and at 4K: each frame drawn change by change, over
// what the frames before left, is the same frame drawn whole.
TEST(FlipFrames, EveryFrameOfAFoldDrawnByItsChangesIsTheFrameDrawnWhole) {
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{3840, 2160}}) {
        SCOPED_TRACE(::testing::Message() << w << "x" << h);
        MainScreen screen(w, h);
        ASSERT_TRUE(screen.host.ok());
        TwinHost twin(w, h, screen.log, screen.text);
        ASSERT_TRUE(twin.ok);
        auto frame = [&] {
            screen.clock.advance(1.0 / 60.0);
            screen.rt.frame(1.0 / 60.0);
            screen.rt.render(twin);
        };
        // Into a second, then to the start of the next fold.
        for (int i = 0; i < 90; ++i) frame();
        for (int i = 0; i < 120 && screen.rt.animating(); ++i) frame();
        for (int i = 0; i < 120 && !screen.rt.animating(); ++i) frame();
        ASSERT_TRUE(screen.rt.animating());
        int folding = 0;
        for (int i = 0; i < 120 && screen.rt.animating(); ++i, ++folding) {
            EXPECT_EQ(twin.differing(), 0) << "frame " << i << " of the fold";
            twin.fresh = i % 12 == 5;
            frame();
        }
        EXPECT_EQ(twin.differing(), 0) << "after the fold";
        EXPECT_GT(folding, 20);
        EXPECT_TRUE(twin.ok);
        EXPECT_GT(twin.whole.itemsDrawn(), twin.changes.itemsDrawn()) << "the frames were drawn whole";
    }
}

TEST(FlipFrames, AFrameThatOnlyMovesAFoldAllocatesNothing) {
    MainScreen screen(1280, 720);
    ASSERT_TRUE(screen.host.ok());
    // Warm-up: fonts, pictures, each digit on the seconds cards, the card discs at every height
    // of a fold.
    for (int i = 0; i < 11 * 60; ++i) screen.frame();
    const timeManager* face = screen.rt.scene()->findComponent<timeManager>("HMSWin");
    ASSERT_TRUE(face && face->SecondDownDownText2);
    long flipping = 0, allocated = 0, worst = 0;
    for (int i = 0; i < 180; ++i) {
        // The frame a second begins writes its new digits, whose pictures are looked up once.
        const std::string digit = face->SecondDownDownText2->text();
        const long n = screen.frame();
        if (!screen.rt.animating() || face->SecondDownDownText2->text() != digit) continue;
        ++flipping;
        allocated += n;
        worst = std::max(worst, n);
    }
    EXPECT_GT(flipping, 60);
    EXPECT_EQ(allocated, 0) << "worst frame: " << worst << " allocations";
}

// The digits' colour, the font, the cards' colour and the clock face, changed while the seconds
// fold: the cards' texts and corner discs kept from earlier frames give way to the new look,
// mid-fold and after.
TEST(FlipFrames, ANewLookMidFoldIsDrawnAsAWholeFrameWouldBe) {
    MainScreen screen(960, 540);
    ASSERT_TRUE(screen.host.ok());
    for (int i = 0; i < 90; ++i) screen.frame();
    const std::vector<std::pair<const char*, std::function<void(ModelManager&)>>> changes = {
        {"digit colour", [](ModelManager& m) { m.FontColorId = 7; }},
        {"font", [](ModelManager& m) { m.FontId = 4; }},
        {"card colour", [](ModelManager& m) { m.TimeBgColorId = 12; }},
        {"the other seconds face", [](ModelManager& m) { m.ClockStyleId = 6; }},
        {"back, digit colour again", [](ModelManager& m) { m.ClockStyleId = 0; m.FontColorId = 0; }},
    };
    for (auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        // A fold some way through: after the last one ended, once the next has run a few frames.
        for (int i = 0; i < 120 && screen.rt.animating(); ++i) screen.frame();
        for (int i = 0; i < 120 && !screen.rt.animating(); ++i) screen.frame();
        for (int i = 0; i < 6; ++i) screen.frame();
        change(screen.model());
        screen.ui().intUI();
        screen.frame();
        EXPECT_TRUE(screen.sameAsDrawnWhole()) << "as the look changes";
        for (int i = 0; i < 9; ++i) screen.frame();
        EXPECT_TRUE(screen.sameAsDrawnWhole()) << "further into the fold";
    }
}

// What makes two list items draw alike, field by field; empty when they agree.
std::string differs(const DisplayItem& a, const DisplayItem& b) {
    const std::pair<const char*, bool> fields[] = {
        {"id", a.id == b.id},
        {"kind", a.kind == b.kind},
        {"world", a.world == b.world},
        {"size", a.size == b.size},
        {"clip", a.clip == b.clip},
        {"look", a.look == b.look},
        {"color", a.color == b.color},
        {"cornerRadius", a.cornerRadius == b.cornerRadius},
        {"fillAmount", a.fillAmount == b.fillAmount},
        {"picture", a.picture == b.picture},
        {"preserveAspect", a.preserveAspect == b.preserveAspect},
        {"cover", a.cover == b.cover},
        {"text", a.text == b.text},
        {"font", a.font == b.font},
        {"fontSize", a.fontSize == b.fontSize},
        {"align", a.hAlign == b.hAlign && a.vAlign == b.vAlign},
        {"wrap", a.wrap == b.wrap},
    };
    std::string out;
    for (const auto& [name, same] : fields)
        if (!same) out += std::string(out.empty() ? "" : ", ") + name;
    return out;
}

// The frame's list keeps the items of the subtrees in which nothing changed: through folds of
// the seconds, a window sliding in and out, a window that covers the screen, new looks and a new
// screen size, it holds item for item what a list walked whole holds.
TEST(FlipFrames, AListThatKeepsUnchangedSubtreesEqualsOneWalkedWhole) {
    MainScreen screen(960, 540);
    ASSERT_TRUE(screen.host.ok());
    RecordingHost recorder(960, 540);
    size_t keptFrames = 0, frames = 0;
    auto frame = [&](const char* when) {
        screen.clock.advance(1.0 / 60.0);
        screen.rt.frame(1.0 / 60.0);
        screen.rt.redraw(recorder);
        const DisplayList& kept = recorder.list();
        DisplayList whole(false);
        const IRect area = recorder.screen();
        whole.record(screen.rt.scene()->root(), area, screen.rt.cover());
        ++frames;
        if (kept.kept() > 0) ++keptFrames;
        ASSERT_EQ(kept.size(), whole.size()) << when << ", frame " << frames;
        for (size_t i = 0; i < whole.size(); ++i)
            ASSERT_EQ(differs(kept[i], whole[i]), "") << when << ", frame " << frames << ", item " << i << " '"
                                                      << whole[i].text << "'";
    };
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"the seconds folding", [] {}},
        {"the settings window sliding in", [&] { screen.ui().OpenSettingWin(); }},
        {"the settings window sliding out", [&] { screen.ui().CloseSettingWin(); }},
        {"the tree window over the screen", [&] { screen.ui().OpenTreeWin(); }},
        {"the tree window sliding out", [&] { screen.ui().CloseTreeWin(); }},
        {"a new font and digit colour", [&] {
             screen.model().FontId = 4;
             screen.model().FontColorId = 7;
             screen.ui().intUI();
         }},
        {"the other seconds face", [&] {
             screen.model().ClockStyleId = 6;
             screen.ui().intUI();
         }},
        {"the analog face", [&] {
             screen.model().ClockStyleId = 3;
             screen.ui().intUI();
         }},
        {"a larger screen", [&] {
             screen.model().ClockStyleId = 0;
             screen.ui().intUI();
             screen.rt.setScreenSize(1280, 720);
         }},
    };
    for (const auto& [when, change] : steps) {
        change();
        for (int i = 0; i < 90; ++i) {
            frame(when);
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
    EXPECT_GT(keptFrames, frames / 2);  // most frames keep something
}

}  // namespace
}  // namespace grove
