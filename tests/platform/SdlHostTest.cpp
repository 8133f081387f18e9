// The window host: SDL events into the runtime, resizing, and failures.
#include <stdlib.h>

#include <functional>

#include "SdlTestStage.hpp"
#include "engine/Image.hpp"
#include "engine/Label.hpp"
#include "engine/ScrollView.hpp"
#include "engine/TextInput.hpp"

namespace grove {
namespace {

using testing::Stage;

// Keeps a copy of each event in arrival order, so a test can compare the whole sequence after the
// scene has run.
class PointerLog : public Component {
public:
    void onGUI(const PointerEvent& e) override { events.push_back(e); }
    std::vector<PointerEvent> events;
};

// SDL copies the event into its queue, so a caller may change the same SDL_Event and push it
// again, as the wheel test does. SDL_PushEvent returns 1 only when the event was queued; 0 means a
// filter dropped it. A failed ASSERT here leaves this helper alone, and the calling test goes on.
void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

// `button` counts only for press and release events. Everything not set here, the window id
// included, stays zero.
SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
    }
    return e;
}

// Builds key presses only, with no matching release. The scancode stays zero, so a test key is
// recognised by its keycode and modifiers.
SDL_Event key(SDL_Keycode k, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    e.key.keysym.mod = mod;
    return e;
}

// Six mouse events go in and three come out: the motion before the press, the right button's
// release and the motion after the left button's release leave no trace.
TEST(SdlHost, MouseBecomesPressDragReleaseOnlyWhileAButtonIsDown) {
    Stage stage;
    PointerLog* seen = nullptr;
    stage.show(200, 100, [&](Node* s) { seen = s->createChild("log")->add<PointerLog>(); });
    push(mouse(SDL_MOUSEMOTION, 5, 5));
    push(mouse(SDL_MOUSEBUTTONDOWN, 30, 40));
    push(mouse(SDL_MOUSEMOTION, 35, 45));
    push(mouse(SDL_MOUSEBUTTONUP, 50, 60, SDL_BUTTON_RIGHT));  // not the button that pressed
    push(mouse(SDL_MOUSEBUTTONUP, 50, 60));
    push(mouse(SDL_MOUSEMOTION, 70, 70));
    ASSERT_TRUE(stage.host->pollEvents(*stage.rt));
    stage.rt->frame(0.016);

    using T = PointerEvent::Type;
    // An ASSERT, because the indexing below would run past the end if fewer events had arrived.
    ASSERT_EQ(seen->events.size(), 3u);
    EXPECT_EQ(seen->events[0].type, T::Press);
    EXPECT_EQ(seen->events[0].position, (Vec2{30, 40}));
    EXPECT_EQ(seen->events[1].type, T::Drag);
    EXPECT_EQ(seen->events[1].position, (Vec2{35, 45}));
    EXPECT_EQ(seen->events[2].type, T::Release);
    EXPECT_EQ(seen->events[2].position, (Vec2{50, 60}));

    // Quitting shows as a false return from pollEvents, which is why the polls before it are
    // asserted true.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_FALSE(stage.host->pollEvents(*stage.rt));
}

TEST(SdlHost, TypedTextAndEditingKeysReachTheFocusedField) {
    Stage stage;
    TextInput* field = nullptr;
    stage.show(200, 100, [&](Node* s) {
        Node* n = s->createChild("input");
        n->add<Label>();
        field = n->add<TextInput>();
    });
    // Each check of SDL's text input state comes after a poll, here and after the focus and the
    // blur below.
    ASSERT_TRUE(stage.host->pollEvents(*stage.rt));
    EXPECT_FALSE(SDL_IsTextInputActive());
    field->focus();
    stage.device.setClipboardText("xy");
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "ab", sizeof text.text.text);
    push(text);
    push(key(SDLK_BACKSPACE));
    push(key(SDLK_v, KMOD_LCTRL));
    push(key(SDLK_v));  // a plain v is typed text, not a key
    push(key(SDLK_HOME));
    push(key(SDLK_DELETE));
    ASSERT_TRUE(stage.host->pollEvents(*stage.rt));
    EXPECT_TRUE(SDL_IsTextInputActive());  // on while a field has the focus
    stage.rt->frame(0.016);
    // Traced: "ab" is typed, Backspace leaves "a", Ctrl+V makes it "axy", Home moves to the front
    // and Delete removes the "a". Had the plain v counted as typing or as a second paste, more
    // than "xy" would remain.
    EXPECT_EQ(field->text(), "xy");
    field->blur();
    ASSERT_TRUE(stage.host->pollEvents(*stage.rt));
    EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST(SdlHost, TheWheelScrollsAtThePointerAndCtrlQReachesTheHost) {
    Stage stage;
    ScrollView* view = nullptr;
    stage.show(200, 400, [&](Node* s) {
        Node* v = s->createChild("view");
        v->setRect(0, 0, 200, 400);
        view = v->add<ScrollView>();
        v->createChild("content");
        // Content of 2000 in a view of 400 leaves 1600 to scroll, so the expected offset of 100 is
        // not cut short by the end of the list.
        view->setContentHeight(2000);
    });
    ASSERT_TRUE(stage.host->pollEvents(*stage.rt));
    stage.rt->frame(0.016);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -2;  // towards the user: down the list
    wheel.wheel.preciseY = -2;
    wheel.wheel.mouseX = 100;
    wheel.wheel.mouseY = 100;
    push(wheel);
    wheel.wheel.y = 0;  // a touchpad's small move back up
    wheel.wheel.preciseY = 0.25f;
    push(wheel);
    // A quarter notch up is 12.5 px back, and the flipped event undoes it. If the direction were
    // ignored, both would go up and the offset would end at 75 instead of 100.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // "natural" scrolling: the same move the other way
    push(wheel);
    push(key(SDLK_q));
    push(key(SDLK_q, KMOD_LCTRL));
    ASSERT_TRUE(stage.host->pollEvents(*stage.rt));
    // One second of frame time passes before the offset is read.
    for (int i = 0; i < 60; ++i) stage.rt->frame(1.0 / 60);
    EXPECT_FLOAT_EQ(view->scrollOffset(), 2 * 50);  // a notch is an eighth of the 400 px view
    // The plain q leaves nothing behind; only the one with Ctrl turns into Key::Quit.
    EXPECT_TRUE(stage.rt->takeUnhandledKeys() == std::deque<Key>{Key::Quit});
}

TEST(SdlHost, EscapeNoOneTookLeavesFullScreenAndCtrlQEndsTheApp) {
    Stage stage;
    stage.show(200, 100, [](Node*) {});
    stage.host->setFullscreen(true);
    ASSERT_TRUE(stage.host->pollEvents(*stage.rt));
    ASSERT_TRUE(stage.host->fullscreen());
    // Full screen must be wider than the window, or the return to 200 below would prove nothing.
    ASSERT_GT(stage.host->width(), 200);
    push(key(SDLK_ESCAPE));
    ASSERT_TRUE(stage.host->pollEvents(*stage.rt));
    // The frame comes before keysLeftOver, so the scene has had its turn with the key before the
    // host acts on it.
    stage.rt->frame(0.016);
    EXPECT_TRUE(stage.host->keysLeftOver(*stage.rt));
    ASSERT_TRUE(stage.host->pollEvents(*stage.rt));
    EXPECT_FALSE(stage.host->fullscreen());
    EXPECT_EQ(stage.host->width(), 200);  // the window's own size again
    EXPECT_EQ(stage.scene().screenSize(), (Vec2{200, 100}));

    push(key(SDLK_ESCAPE));  // in a window it does nothing more
    push(key(SDLK_q, KMOD_RCTRL));
    ASSERT_TRUE(stage.host->pollEvents(*stage.rt));
    stage.rt->frame(0.016);
    // False means the app should end. The Escape queued ahead of Ctrl+Q does not hide it.
    EXPECT_FALSE(stage.host->keysLeftOver(*stage.rt));
    EXPECT_FALSE(stage.host->fullscreen());
}

TEST(SdlHost, TheWindowCarriesTheDesktopEntrysApplicationId) {
    // Hints and environment are cleared before the stage exists, so a value left by the shell or
    // an earlier test cannot pass for the host's own.
    SDL_ResetHint("SDL_VIDEO_X11_WMCLASS");
    SDL_ResetHint(SDL_HINT_APP_NAME);
    unsetenv("SDL_VIDEO_X11_WMCLASS");
    unsetenv("SDL_VIDEO_WAYLAND_WMCLASS");
    Stage stage;
    stage.show(40, 30, [](Node*) {});
    for (const char* hint : {"SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS", SDL_HINT_APP_NAME}) {
        const char* v = SDL_GetHint(hint);
        EXPECT_STREQ(v ? v : "", "app.groveclock.GroveClock") << hint;
    }
    // SDL 2 takes the two class names from the environment only.
    for (const char* name : {"SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS"}) {
        const char* v = SDL_getenv(name);
        EXPECT_STREQ(v ? v : "", "app.groveclock.GroveClock") << name;
    }
}

TEST(SdlHost, ANewWindowSizeReachesTheRuntimeAndTheFrameIsRedrawnWhole) {
    Stage stage;
    stage.show(200, 100, [](Node* s) {
        Node* bar = s->createChild("bar");
        bar->setAnchors(0, 0, 1, 1);
        // The bar fills the screen except for 10 px at the top and at the bottom. Below, the pixel
        // at w - 1 shows that it reaches the new right edge, and the one at h - 5 lies in the
        // empty bottom strip.
        bar->setOffsets(0, 10, 0, -10);
        bar->add<Image>(Color{0, 1, 0, 1});
    });
    stage.shoot();
    stage.host->toggleFullscreen();  // the offscreen display is larger than the window
    ASSERT_TRUE(stage.host->pollEvents(*stage.rt));
    const int w = stage.host->width(), h = stage.host->height();
    ASSERT_GT(w, 200);
    EXPECT_EQ(stage.scene().screenSize(), (Vec2{float(w), float(h)}));
    stage.rt->frame(0.016);
    const testing::Shot shot = stage.shoot();
    ASSERT_EQ(shot.w, w);
    EXPECT_TRUE(shot.at(w - 1, h / 2).near({0, 255, 0}));
    EXPECT_TRUE(shot.at(w / 2, h - 5).near({0, 0, 0}));
    EXPECT_TRUE(stage.log.errors().empty());
}

TEST(SdlHost, APresentPushesOnlyWhatChanged) {
    Stage stage;
    Node *dot = nullptr, *far = nullptr;
    stage.show(800, 600, [&](Node* s) {
        s->createChild("bg")->add<Image>(Color{0.1f, 0.2f, 0.3f, 1})->node()->setAnchors(0, 0, 1, 1);
        dot = s->createChild("dot");
        dot->setRect(100, 100, 20, 10);
        dot->add<Image>(Color{1, 1, 1, 1});
        far = s->createChild("far");
        far->setRect(700, 500, 10, 20);
        far->add<Image>(Color{1, 1, 1, 1});
    });
    stage.shoot();
    EXPECT_EQ(stage.host->pixelsPresented(), 800 * 600);
    // Two small changes far apart: two small rectangles, each within a pixel of what changed.
    struct Case {
        const char* name;
        std::function<void()> change;
        // The upper limit of pixels pushed, with a pixel of slack on every side: a 20 x 10 dot
        // gives 22 * 12. The move by 3 covers old and new place together, 23 wide, hence 25 * 12.
        long long most;
    };
    // The cases run in order on one scene, and each colour differs from the one before it;
    // repeating a colour would leave nothing to push.
    const Case cases[] = {
        {"one", [&] { dot->get<Image>()->setColor({1, 0, 0, 1}); }, 22 * 12},
        {"two far apart", [&] { dot->get<Image>()->setColor({0, 1, 0, 1}); far->get<Image>()->setColor({0, 0, 1, 1}); },
         22 * 12 + 12 * 22},
        {"a move", [&] { dot->setRect(103, 100, 20, 10); }, 25 * 12},
        {"nothing", [&] { stage.scene().markDirty(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const long long before = stage.host->pixelsPresented();
        c.change();
        const testing::Shot shot = stage.shoot();
        const long long pushed = stage.host->pixelsPresented() - before;
        EXPECT_LE(pushed, c.most);
        EXPECT_EQ(pushed > 0, c.most > 0);
        // Pushing too little would satisfy the limit above, so the picture must also equal one
        // drawn afresh.
        EXPECT_TRUE(shot == stage.shootFresh());
    }
}

TEST(SdlHost, AWindowThatCannotOpenIsOneLogLineAndNothingElseBreaks) {
    const char* old = getenv("SDL_VIDEODRIVER");
    // Copied, because the setenv below may invalidate the pointer that getenv returned.
    const std::string saved = old ? old : "";
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    // A log of its own, so the count at the end covers this host alone.
    RecordingLog log;
    Stage stage;
    {
        SdlHost host(HostOptions{}, log, stage.resources);
        EXPECT_FALSE(host.ok());
        SceneRegistry registry;
        registry.add("empty", [](Scene&) {});
        Runtime rt(stage.services, registry);
        rt.loadScene("empty");
        // With no window, polling and waiting both return false, the same answer as for a quit, so
        // a loop driven by them ends.
        EXPECT_FALSE(host.pollEvents(rt));
        EXPECT_FALSE(host.waitEvents(rt, 0.01));
        rt.redraw(host);
        EXPECT_FALSE(host.screenshot(stage.dir / "none.png"));
        EXPECT_EQ(host.framesPresented(), 0);
        EXPECT_EQ(host.firstPresentMs(), -1);
    }
    // The driver setting is put back, or removed if there was none, so that later tests in this
    // process can open their windows.
    if (old)
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
    ASSERT_EQ(log.errors().size(), 2u);  // the window, then the screenshot that had no window
    EXPECT_NE(log.errors()[0].find("video"), std::string::npos);
}

TEST(SdlHost, AScreenshotThatCannotBeWrittenIsReported) {
    Stage stage;
    stage.show(64, 64, [](Node*) {});
    stage.shoot();
    // After a first present the time is zero or more; the host that never opened a window, in the
    // test above, reports -1.
    EXPECT_GE(stage.host->firstPresentMs(), 0);
    EXPECT_FALSE(stage.host->screenshot(stage.dir / "no/such/folder/shot.png"));
    EXPECT_EQ(stage.log.errors().size(), 1u);
}

}  // namespace
}  // namespace grove
