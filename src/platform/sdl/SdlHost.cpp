#include "platform/sdl/SdlHost.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "platform/sdl/FontLibrary.hpp"
#include "platform/sdl/SdlTextMetrics.hpp"
#include "platform/sdl/SdlRenderer.hpp"
#include "platform/sdl/WaylandSeat.hpp"
#include "platform/sdl/X11Framebuffer.hpp"
#include "platform/sdl/X11Placement.hpp"

namespace grove {

namespace {
int liveHosts = 0;  // SDL_image keeps no count of its own
}  // namespace

struct SdlHost::Impl {
    Impl(Log& l, TextResources& r) : log(l), resources(r) {}

    void open(const HostOptions& o);
    void close();
    bool retarget();
    void resized(Runtime& rt);
    void handle(const SDL_Event& e, Runtime& rt);
    Vec2 mousePixels(int x, int y) const;
    void setTextInput(bool want);
    bool fullscreen() const;
    void setFullscreen(bool on);
    void coverScreen(const X11Placement& x11);
    void wheel(const SDL_MouseWheelEvent& w, Runtime& rt);

    Log& log;
    TextResources& resources;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    bool videoUp = false, ttfUp = false, imageUp = false;
    SDL_Window* window = nullptr;
    // On X11 the window's own shared-memory image (no round trip per frame); elsewhere, or when
    // it cannot be made, SDL's window surface.
    std::unique_ptr<X11Framebuffer> shmImage;
    SDL_Surface* surface = nullptr;  // drawn on: the image's or SDL's
    std::unique_ptr<FontLibrary> fonts;
    std::unique_ptr<SdlTextMetrics> metrics;
    std::unique_ptr<SdlRenderer> renderer;
    std::vector<IRect> drawn;  // by the last render, for present
    std::vector<SDL_Rect> presented;  // present's, kept so a frame allocates nothing for it
    bool ok = false;
    int width = 0, height = 0;
    int triedW = 0, triedH = 0;  // the window size the surface was last made for (or tried)
    bool fullRedraw = true;
    bool resizePending = false;
    bool sizeReported = false;
    bool quit = false;
    bool textInput = false;
    bool mouseDown = false;
    Uint8 mouseButton = 0;
    bool fingerDown = false;
    Uint32 pictureReady = Uint32(-1);  // the event a background raster sends when done
    SDL_FingerID finger = 0;
    SDL_Rect windowed{};  // where the window was before full screen, to go back to
    double firstPresentMs = -1;
    long frames = 0;
    long long pixels = 0;
};

void SdlHost::Impl::open(const HostOptions& o) {
    if (o.offscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    else
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);  // an earlier offscreen host's choice does not stick
    // The window surface itself, not a GPU texture behind it: with software GL that would redraw
    // the whole window on every update.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The window carries the application id of the desktop entry (WM_CLASS on X11, the app id on
    // Wayland), so docks and task bars match the window to its launcher and icon.
    // SDL 2 reads the two class names from the environment, not as hints; a user's own stays.
    SDL_SetHint(SDL_HINT_APP_NAME, GROVE_APP_ID);
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", GROVE_APP_ID, 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", GROVE_APP_ID, 0);
    if (!o.offscreen && wayland::wouldBeChosen(SDL_getenv("SDL_VIDEODRIVER"), SDL_getenv("DISPLAY")) &&
        !wayland::compositorHasSeat()) {
        log.error("video could not start: the Wayland compositor offers no seat (no keyboard, pointer or touch)");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log.error(std::string("video could not start: ") + SDL_GetError());
        return;
    }
    videoUp = true;
    // Wayland has no window surface of its own in SDL 2: there it is a texture that SDL's
    // renderer presents (with Mesa's software GL where there is no GPU).
    if (const char* driver = SDL_GetCurrentVideoDriver(); driver && std::string(driver) == "wayland")
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    if (TTF_Init() != 0)
        log.error(std::string("text rendering could not start: ") + TTF_GetError());
    else
        ttfUp = true;
    if (!(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG)) log.error(std::string("PNG support could not start: ") + IMG_GetError());
    imageUp = true;
    ++liveHosts;

    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(1, o.width),
                              std::max(1, o.height), flags);
    if (!window) {
        log.error(std::string("window could not be created: ") + SDL_GetError());
        return;
    }
    windowed = {0, 0, std::max(1, o.width), std::max(1, o.height)};
    SDL_Rect screen;
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &screen) == 0) {
        windowed.x = screen.x + (screen.w - windowed.w) / 2;
        windowed.y = screen.y + (screen.h - windowed.h) / 2;
    }
    if (o.fullscreen && !o.offscreen) {
        const X11Placement x11(window);
        if (x11.unmanaged()) coverScreen(x11);
    }
    fonts = std::make_unique<FontLibrary>(log);
    metrics = std::make_unique<SdlTextMetrics>(*fonts);
    renderer = std::make_unique<SdlRenderer>(log, resources, *fonts);
    if (!o.offscreen) {
        std::string why;
        shmImage = X11Framebuffer::open(window, why);
        log.info(shmImage ? std::string("presenting through an X shared-memory image")
                     : "presenting through SDL's window surface: " + why);
        // A window shows its first frame at once; large pictures follow when rasterised.
        // Offscreen runs keep every frame complete, for screenshots.
        pictureReady = SDL_RegisterEvents(1);
        if (pictureReady != Uint32(-1))
            renderer->rasteriseInBackground([type = pictureReady] {
                SDL_Event ev{};
                ev.type = type;
                SDL_PushEvent(&ev);
            });
    }
    if (!retarget()) return;
    // SDL starts with text input on; it is on only while a field has the focus.
    SDL_StopTextInput();
    ok = true;
}

void SdlHost::Impl::close() {
    renderer.reset();
    shmImage.reset();  // the server lets go of the image before the window goes
    surface = nullptr;
    metrics.reset();
    fonts.reset();  // fonts close before SDL_ttf ends
    if (window) SDL_DestroyWindow(window);
    window = nullptr;
    if (ttfUp) TTF_Quit();
    if (imageUp && --liveHosts == 0) IMG_Quit();
    if (videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlHost::Impl::retarget() {
    SDL_GetWindowSizeInPixels(window, &triedW, &triedH);
    if (shmImage) {
        // Never SDL_GetWindowSurface beside it: SDL would make a second image of its own.
        const SDL_Surface* s = shmImage->surface();
        std::string why;
        if ((!s || s->w != triedW || s->h != triedH) && !shmImage->resize(triedW, triedH, why)) {
            log.info("presenting through SDL's window surface from now on: " + why);
            shmImage.reset();
        }
    }
    surface = shmImage ? shmImage->surface() : SDL_GetWindowSurface(window);
    if (!surface) {
        log.error(std::string("window surface could not be made: ") + SDL_GetError());
        width = height = 0;
        return false;
    }
    width = surface->w;
    height = surface->h;
    fullRedraw = true;
    return renderer->setTarget(surface);
}

void SdlHost::Impl::resized(Runtime& rt) {
    if (retarget()) rt.setScreenSize(width, height);
}

Vec2 SdlHost::Impl::mousePixels(int x, int y) const {
    int pw = 0, ph = 0;
    SDL_GetWindowSize(window, &pw, &ph);
    const float fx = pw > 0 ? float(width) / pw : 1.0f, fy = ph > 0 ? float(height) / ph : 1.0f;
    return {x * fx, y * fy};
}

void SdlHost::Impl::setTextInput(bool want) {
    if (want == textInput) return;
    if (want)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
    textInput = want;
}

bool SdlHost::Impl::fullscreen() const { return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0; }

// The new size arrives as a window event, which gets the new surface and a whole redraw.
void SdlHost::Impl::setFullscreen(bool on) {
    if (!window || on == fullscreen()) return;
    const X11Placement x11(window);
    const bool unmanaged = x11.unmanaged();
    if (on) {
        SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
        if (!x11.size(windowed.w, windowed.h)) SDL_GetWindowSize(window, &windowed.w, &windowed.h);
    }
    if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log.error(std::string("full screen could not be ") + (on ? "entered: " : "left: ") + SDL_GetError());
        return;
    }
    if (unmanaged) {
        if (on)
            coverScreen(x11);
        else  // the X server reports the size back, and SDL takes it from there
            x11.place(windowed.x, windowed.y, windowed.w, windowed.h);
        return;
    }
    // A window manager places the window itself. Without one and without X (the offscreen
    // driver, a console), SDL keeps the screen's size on the way back: ask for the old one.
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (!on && !x11.size(w, h) && (w != windowed.w || h != windowed.h)) {
        SDL_SetWindowSize(window, windowed.w, windowed.h);
        SDL_SetWindowPosition(window, windowed.x, windowed.y);
    }
}

void SdlHost::Impl::coverScreen(const X11Placement& x11) {
    SDL_Rect screen;
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &screen) != 0) {
        log.error(std::string("full screen: the screen's size is unknown: ") + SDL_GetError());
        return;
    }
    x11.place(screen.x, screen.y, screen.w, screen.h);
}

// SDL's wheel turns up (away from the user) for a positive y; the engine's notches go towards
// the end of a list. Touchpads on most systems give fractions in preciseY.
void SdlHost::Impl::wheel(const SDL_MouseWheelEvent& w, Runtime& rt) {
    if (w.which == SDL_TOUCH_MOUSEID) return;
    float notches = w.preciseY != 0 ? w.preciseY : float(w.y);
    if (w.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
    if (notches != 0) rt.wheel({mousePixels(w.mouseX, w.mouseY), -notches});
}

void SdlHost::Impl::handle(const SDL_Event& e, Runtime& rt) {
    using T = PointerEvent::Type;
    if (pictureReady != Uint32(-1) && e.type == pictureReady) {
        if (Scene* s = rt.scene()) s->markDirty();
        return;
    }
    switch (e.type) {
    case SDL_QUIT:
        quit = true;
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            resizePending = true;  // handled once the queue is drained: a drag sends many
        } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED && frames > 0 && surface) {
            // Uncovered: the surface still holds the last frame.
            if (shmImage) {
                const SDL_Rect all{0, 0, surface->w, surface->h};
                shmImage->present(&all, 1);
            } else {
                SDL_UpdateWindowSurface(window);
            }
        } else if (e.window.event == SDL_WINDOWEVENT_LEAVE) {
            rt.hover(std::nullopt);
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        // Touches arrive as finger events; SDL's mouse copies of them are skipped.
        if (e.button.which == SDL_TOUCH_MOUSEID || mouseDown || fingerDown) break;
        mouseDown = true;
        mouseButton = e.button.button;
        rt.pointer({T::Press, mousePixels(e.button.x, e.button.y)});
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || fingerDown) break;
        if (mouseDown)
            rt.pointer({T::Drag, mousePixels(e.motion.x, e.motion.y)});
        else
            rt.hover(mousePixels(e.motion.x, e.motion.y));  // a desktop pointer: hover looks
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || !mouseDown || e.button.button != mouseButton) break;
        mouseDown = false;
        rt.pointer({T::Release, mousePixels(e.button.x, e.button.y)});
        break;
    case SDL_FINGERDOWN:
        if (fingerDown || mouseDown) break;  // one pointer at a time: the first finger
        fingerDown = true;
        finger = e.tfinger.fingerId;
        rt.pointer({T::Press, {e.tfinger.x * width, e.tfinger.y * height}});
        break;
    case SDL_FINGERMOTION:
        if (fingerDown && e.tfinger.fingerId == finger) rt.pointer({T::Drag, {e.tfinger.x * width, e.tfinger.y * height}});
        break;
    case SDL_FINGERUP:
        if (!fingerDown || e.tfinger.fingerId != finger) break;
        fingerDown = false;
        rt.pointer({T::Release, {e.tfinger.x * width, e.tfinger.y * height}});
        break;
    case SDL_MOUSEWHEEL:
        wheel(e.wheel, rt);
        break;
    case SDL_TEXTINPUT:
        rt.text(e.text.text);
        break;
    case SDL_KEYDOWN: {
        const SDL_Keycode k = e.key.keysym.sym;
        const bool command = (e.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
        switch (k) {
        case SDLK_ESCAPE: rt.key(Key::Escape); break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: rt.key(Key::Return); break;
        case SDLK_BACKSPACE: rt.key(Key::BackSpace); break;
        case SDLK_LEFT: rt.key(Key::Left); break;
        case SDLK_RIGHT: rt.key(Key::Right); break;
        case SDLK_UP: rt.key(Key::Up); break;
        case SDLK_DOWN: rt.key(Key::Down); break;
        case SDLK_HOME: rt.key(Key::Home); break;
        case SDLK_END: rt.key(Key::End); break;
        case SDLK_DELETE: rt.key(Key::Delete); break;
        case SDLK_v:
            if (command) rt.key(Key::Paste);
            break;
        case SDLK_q:
            if (command && !e.key.repeat) rt.key(Key::Quit);
            break;
        case SDLK_n:
            // Night now or day now; a focused text input takes the letter as text instead.
            if (!command && !e.key.repeat) rt.key(Key::N);
            break;
        case SDLK_SPACE:
            // Snoozes a ringing alarm; a focused text input takes the space as text instead.
            if (!command && !e.key.repeat) rt.key(Key::Space);
            break;
        case SDLK_F11:
            if (!e.key.repeat) setFullscreen(!fullscreen());
            break;
        default: break;
        }
        break;
    }
    default: break;
    }
}

SdlHost::SdlHost(const HostOptions& options, Log& log, TextResources& resources)
    : impl_(std::make_unique<Impl>(log, resources)) {
    impl_->open(options);
}

SdlHost::~SdlHost() { impl_->close(); }

bool SdlHost::ok() const { return impl_->ok; }
TextMetrics* SdlHost::textMetrics() { return impl_->metrics.get(); }
int SdlHost::width() const { return impl_->width; }
int SdlHost::height() const { return impl_->height; }
double SdlHost::firstPresentMs() const { return impl_->firstPresentMs; }
long SdlHost::framesPresented() const { return impl_->frames; }
long long SdlHost::pixelsPresented() const { return impl_->pixels; }
bool SdlHost::presentsThroughX11Image() const { return impl_->shmImage != nullptr; }

bool SdlHost::pollEvents(Runtime& rt) {
    Impl& m = *impl_;
    if (!m.ok) return false;
    if (!m.sizeReported) {
        rt.setScreenSize(m.width, m.height);
        m.sizeReported = true;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) m.handle(e, rt);
    // Also a size change whose event went astray gets a new surface (tried once per size).
    int pw = 0, ph = 0;
    SDL_GetWindowSizeInPixels(m.window, &pw, &ph);
    if (m.resizePending || (pw > 0 && ph > 0 && (pw != m.triedW || ph != m.triedH))) m.resized(rt);
    m.resizePending = false;
    m.setTextInput(rt.scene() && rt.scene()->focus());
    return !m.quit;
}

bool SdlHost::keysLeftOver(Runtime& rt) {
    bool quit = false;
    for (Key k : rt.takeUnhandledKeys()) {
        if (k == Key::Escape) setFullscreen(false);
        if (k == Key::Quit) quit = true;
    }
    return !quit;
}

bool SdlHost::waitEvents(Runtime& rt, double seconds) {
    if (!impl_->ok) return false;
    if (seconds > 0) {
        const double ms = std::ceil(std::min(seconds, 3600.0) * 1000.0);
        SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
    }
    return pollEvents(rt);
}

void SdlHost::setTextInput(bool on) {
    if (impl_->ok) impl_->setTextInput(on);
}

const std::vector<IRect>& SdlHost::render(const DisplayList& list) {
    Impl& m = *impl_;
    m.drawn.clear();
    if (!m.ok) return m.drawn;
    m.drawn = m.renderer->draw(list, m.fullRedraw);
    m.fullRedraw = false;
    return m.drawn;
}

void SdlHost::present() {
    Impl& m = *impl_;
    if (!m.ok || m.drawn.empty()) return;
    std::vector<SDL_Rect>& rects = m.presented;
    rects.clear();
    for (const IRect& r : m.drawn) rects.push_back({r.x, r.y, r.w, r.h});
    const int count = static_cast<int>(rects.size());
    if (m.shmImage ? !m.shmImage->present(rects.data(), count)
              : SDL_UpdateWindowSurfaceRects(m.window, rects.data(), count) != 0)
        return;
    ++m.frames;
    for (const IRect& r : m.drawn) m.pixels += r.area();
    if (m.firstPresentMs < 0)
        m.firstPresentMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m.started).count();
}

bool SdlHost::screenshot(const std::string& path) {
    Impl& m = *impl_;
    if (!m.ok || !m.surface) {
        m.log.error("screenshot '" + path + "' not written: there is no window");
        return false;
    }
    if (IMG_SavePNG(m.surface, path.c_str()) != 0) {
        m.log.error("screenshot '" + path + "' not written: " + IMG_GetError());
        return false;
    }
    return true;
}

void SdlHost::toggleFullscreen() {
    if (impl_->ok) impl_->setFullscreen(!impl_->fullscreen());
}

bool SdlHost::fullscreen() const { return impl_->ok && impl_->fullscreen(); }

void SdlHost::setFullscreen(bool on) {
    if (impl_->ok) impl_->setFullscreen(on);
}

void SdlHost::setWindowSize(int width, int height) {
    if (impl_->ok) SDL_SetWindowSize(impl_->window, std::max(1, width), std::max(1, height));
}

}  // namespace grove
