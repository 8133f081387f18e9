#pragma once
// The window's place on an X server without a window manager. SDL asks the window manager for
// full screen and from then on reports the screen's size; with none running, the window keeps
// its old size and only a corner of the frame shows (and back in a window, SDL still reports the
// screen's size). There the host moves and sizes the window itself. Elsewhere (a window manager
// running, Wayland, other systems, a build without Xlib) this does nothing.
struct SDL_Window;

namespace grove {

class X11Placement {
public:
    explicit X11Placement(SDL_Window* window);

    // True on X11 while no window manager runs (none announces itself on the root window).
    bool unmanaged() const;
    // The window's size as the X server has it; false when unknown (not X11).
    bool size(int& w, int& h) const;
    // Moves and sizes the window, on top of the others.
    void place(int x, int y, int w, int h) const;

private:
    void* display_ = nullptr;  // Display*
    unsigned long window_ = 0;  // Window
};

}  // namespace grove
