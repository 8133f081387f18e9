// The window on a real X server: what the server shows, read back over a connection of our own,
// is what the host drew, pixel for pixel, after frames that change it, a resize and an expose.
// Run by x11.sh under Xvfb, GROVE_X11_SHM saying what the host must use there: "1", MIT-SHM is on
// and the host's own shared-memory image is in use; "0", the server has no MIT-SHM; "refused",
// the server has it but cannot attach our segment (as a display on another machine): SDL's
// window surface in both.
#include <chrono>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <thread>

#include "engine/Image.hpp"
#include "platform/SdlTestStage.hpp"
// Xlib last: its macros (None, Bool, Status) would clash with GoogleTest's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace grove {
namespace {

using testing::Shot;

std::string shmCase() {
    const char* v = std::getenv("GROVE_X11_SHM");
    return v ? v : "";
}
bool wantOwnImage() { return shmCase() == "1"; }
// The host's one line on how it presents.
std::string expectedLine() {
    if (shmCase() == "1") return "presenting through an X shared-memory image";
    if (shmCase() == "refused")
        return "presenting through SDL's window surface: the X server cannot attach our shared memory";
    return "presenting through SDL's window surface: the X server has no MIT-SHM";
}

// The X server's side, over a connection of its own: it sees only what the host has flushed.
class Server {
public:
    Server() : d_(XOpenDisplay(nullptr)) {}
    ~Server() {
        if (d_) XCloseDisplay(d_);
    }
    Display* display() const { return d_; }

    // The top-level window named `title`, or 0.
    Window find(const std::string& title) const {
        Window root = DefaultRootWindow(d_), parent = 0, *kids = nullptr, found = 0;
        unsigned n = 0;
        if (!XQueryTree(d_, root, &root, &parent, &kids, &n)) return 0;
        for (unsigned i = 0; i < n && !found; ++i) {
            char* name = nullptr;
            if (XFetchName(d_, kids[i], &name) && name && title == name) found = kids[i];
            if (name) XFree(name);
        }
        if (kids) XFree(kids);
        return found;
    }

    Shot read(Window w) const {
        Shot shot;
        XWindowAttributes a;
        if (!XGetWindowAttributes(d_, w, &a)) return shot;
        XImage* img = XGetImage(d_, w, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
        if (!img) return shot;
        auto channel = [](unsigned long p, unsigned long mask) {
            int shift = 0;
            while (mask && !(mask & 1)) mask >>= 1, ++shift;
            return int((p >> shift) & mask);
        };
        shot.w = img->width;
        shot.h = img->height;
        for (int y = 0; y < img->height; ++y)
            for (int x = 0; x < img->width; ++x) {
                const unsigned long p = XGetPixel(img, x, y);
                shot.px.push_back({channel(p, img->red_mask), channel(p, img->green_mask), channel(p, img->blue_mask)});
            }
        XDestroyImage(img);
        return shot;
    }

private:
    Display* d_;
};

// A scene in a real window on $DISPLAY.
struct Window_ {
    testing::Stage stage;  // its services and scratch folder; its own offscreen host stays unused
    std::unique_ptr<SdlHost> host;
    std::unique_ptr<Runtime> rt;
    std::string title = "x11 present";

    void show(int w, int h, testing::Stage::Builder build) {
        host = std::make_unique<SdlHost>(HostOptions{false, false, w, h, title}, stage.log, stage.resources);
        ASSERT_TRUE(host->ok());
        stage.registry.add("x11", [build](Scene& s) { build(s.root()); });
        rt = std::make_unique<Runtime>(stage.services, stage.registry);
        rt->setScreenSize(w, h);
        rt->loadScene("x11");
        frame();
    }
    void frame() {
        host->pollEvents(*rt);
        rt->frame(0.016);
        rt->render(*host);
    }
    Shot drawn() { return stage.read(*host); }

    // Waits (a few seconds at most, handling the window's events meanwhile as the app's loop
    // does) until the server shows `want`; returns what it showed last.
    Shot shownOnceItIs(const Shot& want, Server& server) {
        const Window w = server.find(title);
        Shot seen;
        for (int i = 0; i < 250; ++i) {
            host->pollEvents(*rt);
            seen = server.read(w);
            if (seen == want) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return seen;
    }
};

// The first pixel where two pictures differ, for the failure message.
std::string firstDifference(const Shot& a, const Shot& b) {
    if (a.w != b.w || a.h != b.h)
        return std::to_string(a.w) + "x" + std::to_string(a.h) + " vs " + std::to_string(b.w) + "x" + std::to_string(b.h);
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x)
            if (!a.at(x, y).near(b.at(x, y), 0)) {
                std::ostringstream os;
                os << "at " << x << "," << y << ": " << a.at(x, y) << " vs " << b.at(x, y);
                return os.str();
            }
    return "none";
}

#define EXPECT_SHOWN(win, server)                                                     \
    do {                                                                              \
        const Shot want_ = (win).drawn();                                             \
        const Shot seen_ = (win).shownOnceItIs(want_, server);                        \
        EXPECT_TRUE(seen_ == want_) << "shown vs drawn: " << firstDifference(seen_, want_); \
    } while (0)

struct Moving {
    Node* block = nullptr;
    Node* bar = nullptr;
    testing::Stage::Builder builder() {
        return [this](Node* s) {
            Node* bg = s->createChild("bg");
            bg->setAnchors(0, 0, 1, 1);
            bg->add<Image>(Color{0.1f, 0.2f, 0.3f, 1});
            block = s->createChild("block");
            block->setRect(10, 10, 40, 30);
            block->add<Image>(Color{1, 0.5f, 0, 1});
            bar = s->createChild("bar");  // along the right edge at any size
            bar->setAnchors(1, 0, 1, 1);
            bar->setOffsets(-12, 4, -4, -4);
            bar->add<Image>(Color{0.2f, 0.9f, 0.4f, 1});
        };
    }
    // Frame i's change: the block moves and turns colour, the bar every other frame.
    void step(int i) {
        const int k = i % 7;
        block->setRect(10.0f + 23 * k, 10.0f + 11 * k, 40, 30);
        block->get<Image>()->setColor({1, 0.5f, k * 0.15f, 1});
        if (i % 2) bar->get<Image>()->setColor({0.2f, 0.9f - k * 0.1f, 0.4f, 1});
    }
};

TEST(X11Present, TheServerShowsEveryFrameAsDrawnAlsoAfterResizesAndFullScreen) {
    Server server;
    ASSERT_NE(server.display(), nullptr) << "no X server at $DISPLAY";
    Window_ win;
    Moving scene;
    win.show(320, 240, scene.builder());
    ASSERT_NE(server.find(win.title), Window(0));
    EXPECT_EQ(win.host->presentsThroughX11Image(), wantOwnImage());
    EXPECT_TRUE(win.stage.log.contains(expectedLine())) << expectedLine();
    EXPECT_SHOWN(win, server);

    // Several frames, each only its damage put; checked after some and at the end.
    const long long full = 320LL * 240;
    for (int i = 1; i <= 6; ++i) {
        const long long before = win.host->pixelsPresented();
        scene.step(i);
        win.frame();
        EXPECT_LT(win.host->pixelsPresented() - before, full / 4) << "frame " << i;
        if (i == 3) EXPECT_SHOWN(win, server);
    }
    EXPECT_SHOWN(win, server);

    // A larger window, as a dragged edge makes it: a new image, drawn whole, then changed again;
    // then a smaller one, full screen (the whole 640x480 screen: no window manager runs) and back.
    struct Size {
        const char* name;
        std::function<void()> ask;
        int w, h;
    };
    const Size sizes[] = {
        {"larger", [&] { win.host->setWindowSize(400, 300); }, 400, 300},
        {"smaller", [&] { win.host->setWindowSize(200, 150); }, 200, 150},
        {"full screen", [&] { win.host->setFullscreen(true); }, 640, 480},
        {"back in a window", [&] { win.host->setFullscreen(false); }, 200, 150},
    };
    int i = 7;
    for (const Size& size : sizes) {
        SCOPED_TRACE(size.name);
        size.ask();
        for (int tries = 0; tries < 250 && (win.host->width() != size.w || win.host->height() != size.h); ++tries) {
            win.host->pollEvents(*win.rt);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_EQ(win.host->width(), size.w);
        ASSERT_EQ(win.host->height(), size.h);
        win.frame();
        scene.step(i++);
        win.frame();
        EXPECT_SHOWN(win, server);
    }
    EXPECT_EQ(win.host->presentsThroughX11Image(), wantOwnImage());
    EXPECT_TRUE(win.stage.log.errors().empty());
}

TEST(X11Present, AnUncoveredWindowGetsItsPictureBack) {
    Server server;
    ASSERT_NE(server.display(), nullptr) << "no X server at $DISPLAY";
    Window_ win;
    Moving scene;
    win.show(320, 240, scene.builder());
    scene.step(1);
    win.frame();
    EXPECT_SHOWN(win, server);

    // A black window over the whole screen, then gone: the server asks the clock to redraw.
    Display* d = server.display();
    XSetWindowAttributes a{};
    a.override_redirect = True;
    a.background_pixel = BlackPixel(d, DefaultScreen(d));
    const Window cover = XCreateWindow(d, DefaultRootWindow(d), 0, 0, unsigned(DisplayWidth(d, DefaultScreen(d))),
                                       unsigned(DisplayHeight(d, DefaultScreen(d))), 0, CopyFromParent, InputOutput,
                                       CopyFromParent, CWOverrideRedirect | CWBackPixel, &a);
    XMapRaised(d, cover);
    XSync(d, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    XDestroyWindow(d, cover);
    XSync(d, False);
    EXPECT_SHOWN(win, server);
}

// Where there is no X window at all (SDL's offscreen driver standing in for one), frames still
// go through SDL's window surface.
TEST(X11Present, WithoutAnXWindowFramesGoThroughSdlsSurface) {
    const char* old = std::getenv("SDL_VIDEODRIVER");
    const std::string saved = old ? old : "";
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    {
        Window_ win;
        Moving scene;
        win.show(160, 120, scene.builder());
        EXPECT_FALSE(win.host->presentsThroughX11Image());
        EXPECT_TRUE(win.stage.log.contains("presenting through SDL's window surface: not a window on an X server"));
        scene.step(1);
        win.frame();
        EXPECT_EQ(win.host->framesPresented(), 2);
        EXPECT_GT(win.host->pixelsPresented(), 160LL * 120);
        EXPECT_TRUE(win.stage.log.errors().empty());
    }
    if (old)
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
}  // namespace grove
