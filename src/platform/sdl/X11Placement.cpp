#include "platform/sdl/X11Placement.hpp"

// Built without Xlib (GROVE_HAVE_X11 unset), nothing is known of an X server: the window is never
// taken for unmanaged and full screen is left to SDL.
#ifdef GROVE_HAVE_X11
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace grove {

#ifdef GROVE_HAVE_X11

X11Placement::X11Placement(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        display_ = info.info.x11.display;
        window_ = info.info.x11.window;
    }
}

bool X11Placement::unmanaged() const {
    if (!display_) return false;
    auto* d = static_cast<Display*>(display_);
    // An EWMH window manager keeps a window of its own named in this property of the root.
    const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return true;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type, &format,
                                          &count, &after, &data);
    const bool found = status == Success && type == XA_WINDOW && count == 1;
    if (data) XFree(data);
    return !found;
}

bool X11Placement::size(int& w, int& h) const {
    if (!display_) return false;
    XWindowAttributes a;
    if (!XGetWindowAttributes(static_cast<Display*>(display_), window_, &a)) return false;
    w = a.width;
    h = a.height;
    return true;
}

void X11Placement::place(int x, int y, int w, int h) const {
    if (!display_ || w < 1 || h < 1) return;
    auto* d = static_cast<Display*>(display_);
    XMoveResizeWindow(d, window_, x, y, unsigned(w), unsigned(h));
    XRaiseWindow(d, window_);
    XFlush(d);
}

#else

X11Placement::X11Placement(SDL_Window*) {}
bool X11Placement::unmanaged() const { return false; }
bool X11Placement::size(int&, int&) const { return false; }
void X11Placement::place(int, int, int, int) const {}

#endif

}  // namespace grove
