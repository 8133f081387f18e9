#pragma once
// The window the clock runs in. SDL video with a software renderer drawing onto the window's
// own surface (on X11 a shared-memory image of ours, see X11Framebuffer): only the rectangles that changed are drawn and pushed to the screen, so a clock
// that changes once a second costs next to nothing. Also turns SDL's input into the runtime's.
#include <memory>
#include <string>

#include "engine/Host.hpp"
#include "engine/Runtime.hpp"
#include "platform/Log.hpp"
#include "platform/TextMetrics.hpp"
#include "platform/TextResources.hpp"

namespace grove {

struct HostOptions {
    bool offscreen = false;  // SDL's offscreen video driver: no screen needed (headless runs, screenshots)
    bool fullscreen = false;
    int width = 1280, height = 720;  // window size in pixels
    std::string title = "Grove Clock";
};

class SdlHost : public Host {
public:
    // Pictures are found through resources.assetPath("pictures/x.svg").
    SdlHost(const HostOptions& options, Log& log, TextResources& resources);
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // False when the window could not be made (the reason is logged); nothing else works then.
    bool ok() const;
    // Drawable size in pixels.
    int width() const override;
    int height() const override;

    // Hands pending events to the runtime: mouse and touch as pointer presses, drags (only while
    // a button or finger is down) and releases in pixels; the wheel and touchpad scrolling as
    // wheel notches at the pointer; typed text; the editing keys, Ctrl+V as Key::Paste and
    // Ctrl+Q as Key::Quit. F11 toggles full screen; a new window size reaches the runtime's
    // setScreenSize and the next frame is drawn whole. The first call also reports the size.
    // False once the window was asked to close (and when there is no window).
    // Text input follows the scene's focus from here too.
    bool pollEvents(Runtime& rt) override;
    // After a frame, the keys that no window or field took (Runtime::takeUnhandledKeys): Escape
    // leaves full screen; false when Ctrl+Q asks the app to end.
    bool keysLeftOver(Runtime& rt) override;
    // Sleeps until an event arrives or `seconds` pass, then pollEvents.
    bool waitEvents(Runtime& rt, double seconds) override;
    // SDL's text input (and the on-screen keyboard where there is one).
    void setTextInput(bool on) override;
    // Draws onto the window's surface what changed since the list before (everything after a
    // new surface); present pushes only those rectangles to the screen.
    const std::vector<IRect>& render(const DisplayList& list) override;
    void present() override;
    // A PNG of the last rendered frame; false (logged) on failure.
    bool screenshot(const std::string& path);
    // Full screen covers the whole screen, with or without a window manager; leaving it gives
    // back the window's earlier place and size.
    void toggleFullscreen();
    bool fullscreen() const;
    void setFullscreen(bool on);
    // Text measured in the fonts this window draws with, for the app's layouts; null without a window.
    TextMetrics* textMetrics();
    // Asks for a new window size, as a person dragging the window's edge would; the runtime
    // gets the new size from the next pollEvents.
    void setWindowSize(int width, int height);

    // Milliseconds from construction to the first presented frame; -1 before it.
    double firstPresentMs() const;
    // Frames drawn and presented so far (frames with nothing changed are not counted).
    long framesPresented() const;
    // Pixels pushed to the screen so far: the rectangles that changed, frame by frame.
    long long pixelsPresented() const;
    // True while frames go to the window's own shared-memory image on X11 (put without waiting
    // for the server), false while they go through SDL's window surface.
    bool presentsThroughX11Image() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace grove
