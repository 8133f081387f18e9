#pragma once
// The window's pixels on an X server with MIT-SHM: a shared-memory image of the window's size
// and visual, drawn on through an SDL_Surface over its memory and put on the window without a
// round trip. SDL's own window surface does the same but waits for the server (XSync) after
// every update, which doubles the clock's wake-ups; this one only flushes.
//
// Made only where it can work: SDL's x11 video driver, a server that has MIT-SHM and lets us
// attach a segment (a remote display may not), and a 24- or 32-bit TrueColor visual (or SDL's
// DirectColor one with straight ramps) in a pixel format the canvas draws on. Anywhere else (and in a build without Xlib or Xext) open() says
// why not and the host keeps SDL's window surface.
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;

namespace grove {

class X11Framebuffer {
public:
    // An image of the window's current size in pixels; null, with `why` set, where there is none.
    static std::unique_ptr<X11Framebuffer> open(SDL_Window* window, std::string& why);
    ~X11Framebuffer();
    X11Framebuffer(const X11Framebuffer&) = delete;
    X11Framebuffer& operator=(const X11Framebuffer&) = delete;

    // The surface to draw on: the image's own memory. Replaced by resize.
    SDL_Surface* surface() const;
    // A new image of w x h in place of the old one, which the server no longer reads once this
    // returns. False (with `why`) when it cannot be made; the old one is gone then too.
    bool resize(int w, int h, std::string& why);
    // Puts the rectangles (within the surface) on the window and flushes; returns at once.
    // False when there is no image.
    bool present(const SDL_Rect* rects, int count);

private:
    X11Framebuffer();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace grove
