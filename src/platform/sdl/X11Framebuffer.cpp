#include "platform/sdl/X11Framebuffer.hpp"

#include <SDL.h>

#ifdef GROVE_HAVE_XSHM
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#endif

namespace grove {

#ifdef GROVE_HAVE_XSHM

namespace {

// While a segment is being attached: whether the server refused it. Xlib reports errors through
// one process-wide handler; everything here runs on the UI thread.
int shmOpcode = 0;
bool attachFailed = false;
XErrorHandler passOn = nullptr;

int onAttachError(Display* d, XErrorEvent* e) {
    if (e->request_code == shmOpcode) {
        attachFailed = true;
        return 0;
    }
    return passOn ? passOn(d, e) : 0;
}

}  // namespace

struct X11Framebuffer::Impl {
    Display* display = nullptr;
    Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    Uint32 format = 0;
    GC gc = nullptr;
    XImage* image = nullptr;
    XShmSegmentInfo shm{};
    bool attached = false;
    SDL_Surface* surface = nullptr;

    bool make(int w, int h, std::string& why);
    void release();
};

bool X11Framebuffer::Impl::make(int w, int h, std::string& why) {
    image = XShmCreateImage(display, visual, unsigned(depth), ZPixmap, nullptr, &shm, unsigned(w), unsigned(h));
    if (!image) {
        why = "Xlib made no shared-memory image of " + std::to_string(w) + "x" + std::to_string(h);
        return false;
    }
    const int native = SDL_BYTEORDER == SDL_LIL_ENDIAN ? LSBFirst : MSBFirst;
    if (image->bits_per_pixel != 32 || image->byte_order != native) {
        why = "the X server's image has " + std::to_string(image->bits_per_pixel) + " bits a pixel in another order";
        release();
        return false;
    }
    const size_t bytes = size_t(image->bytes_per_line) * size_t(image->height);
    shm.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);  // ours and the server's alone
    if (shm.shmid < 0) {
        why = std::string("no shared memory segment: ") + std::strerror(errno);
        release();
        return false;
    }
    void* at = shmat(shm.shmid, nullptr, 0);
    if (at == reinterpret_cast<void*>(-1)) {
        why = std::string("the shared memory segment cannot be mapped: ") + std::strerror(errno);
        shmctl(shm.shmid, IPC_RMID, nullptr);
        shm.shmid = -1;
        release();
        return false;
    }
    shm.shmaddr = image->data = static_cast<char*>(at);
    shm.readOnly = False;
    attachFailed = false;
    passOn = XSetErrorHandler(onAttachError);
    XShmAttach(display, &shm);
    XSync(display, False);  // the answer to the attach, before anything relies on it
    XSetErrorHandler(passOn);
    passOn = nullptr;
    // Marked for removal now: the segment goes when the last of us and the server lets go of it,
    // also when the app ends without closing.
    shmctl(shm.shmid, IPC_RMID, nullptr);
    if (attachFailed) {
        why = "the X server cannot attach our shared memory (a display on another machine?)";
        release();
        return false;
    }
    attached = true;
    surface = SDL_CreateRGBSurfaceWithFormatFrom(image->data, w, h, 32, image->bytes_per_line, format);
    if (!surface) {
        why = std::string("no surface over the image: ") + SDL_GetError();
        release();
        return false;
    }
    return true;
}

void X11Framebuffer::Impl::release() {
    if (surface) SDL_FreeSurface(surface);
    surface = nullptr;
    if (attached) {
        // The server takes requests in order, so the detach comes after every put still queued;
        // one round trip then says it no longer reads the segment.
        XShmDetach(display, &shm);
        XSync(display, False);
        attached = false;
    }
    if (image) {
        image->data = nullptr;  // the segment's, not Xlib's to free
        XDestroyImage(image);
        image = nullptr;
    }
    if (shm.shmaddr && shm.shmaddr != reinterpret_cast<char*>(-1)) shmdt(shm.shmaddr);
    shm = {};
}

std::unique_ptr<X11Framebuffer> X11Framebuffer::open(SDL_Window* window, std::string& why) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        why = "not a window on an X server";
        return nullptr;
    }
    Display* d = info.info.x11.display;
    int event = 0, error = 0;
    if (!XShmQueryExtension(d) || !XQueryExtension(d, "MIT-SHM", &shmOpcode, &event, &error)) {
        why = "the X server has no MIT-SHM";
        return nullptr;
    }
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, info.info.x11.window, &a) || !a.visual) {
        why = "the window's visual is unknown";
        return nullptr;
    }
    // SDL 2 prefers a DirectColor visual where the server has one, and gives the window a
    // colormap of straight ramps: its pixels then mean what a TrueColor visual's do.
    const Visual* v = a.visual;
    if ((v->c_class != TrueColor && v->c_class != DirectColor) || (a.depth != 24 && a.depth != 32)) {
        why = "the window's visual is not a 24- or 32-bit TrueColor one (class " + std::to_string(v->c_class) +
              ", depth " + std::to_string(a.depth) + ")";
        return nullptr;
    }
    const Uint32 rgb = Uint32(v->red_mask | v->green_mask | v->blue_mask);
    const Uint32 format = SDL_MasksToPixelFormatEnum(32, Uint32(v->red_mask), Uint32(v->green_mask),
                                                     Uint32(v->blue_mask), a.depth == 32 ? ~rgb : 0);
    switch (format) {
    case SDL_PIXELFORMAT_RGB888:
    case SDL_PIXELFORMAT_ARGB8888:
    case SDL_PIXELFORMAT_BGR888:
    case SDL_PIXELFORMAT_ABGR8888: break;
    default:
        why = "the window's colour masks are not a pixel format we draw on";
        return nullptr;
    }
    std::unique_ptr<X11Framebuffer> fb(new X11Framebuffer);
    Impl& m = *fb->impl_;
    m.display = d;
    m.window = info.info.x11.window;
    m.visual = a.visual;
    m.depth = a.depth;
    m.format = format;
    m.gc = XCreateGC(d, m.window, 0, nullptr);
    if (!m.gc) {
        why = "no graphics context for the window";
        return nullptr;
    }
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window, &w, &h);
    if (!fb->resize(w, h, why)) return nullptr;
    return fb;
}

X11Framebuffer::~X11Framebuffer() {
    if (!impl_->display) return;
    impl_->release();
    if (impl_->gc) XFreeGC(impl_->display, impl_->gc);
}

SDL_Surface* X11Framebuffer::surface() const { return impl_->surface; }

bool X11Framebuffer::resize(int w, int h, std::string& why) {
    impl_->release();
    return impl_->make(std::max(1, w), std::max(1, h), why);
}

// No XSync after the puts, so the frame costs no round trip. The server may still be copying
// frame N out of the segment while frame N+1 is drawn into it. That is harmless: every pixel
// frame N+1 changes lies in frame N+1's own damage, which is put again by its present, and the
// server handles that after frame N's puts. So at worst one rectangle shows a mix of old and new
// pixels for one frame, and the window always ends up exactly as drawn.
bool X11Framebuffer::present(const SDL_Rect* rects, int count) {
    Impl& m = *impl_;
    if (!m.surface) return false;
    for (int i = 0; i < count; ++i) {
        const int x0 = std::max(0, rects[i].x), y0 = std::max(0, rects[i].y);
        const int x1 = std::min(m.surface->w, rects[i].x + rects[i].w);
        const int y1 = std::min(m.surface->h, rects[i].y + rects[i].h);
        if (x1 <= x0 || y1 <= y0) continue;
        XShmPutImage(m.display, m.window, m.gc, m.image, x0, y0, x0, y0, unsigned(x1 - x0), unsigned(y1 - y0), False);
    }
    XFlush(m.display);
    return true;
}

#else

struct X11Framebuffer::Impl {};

std::unique_ptr<X11Framebuffer> X11Framebuffer::open(SDL_Window*, std::string& why) {
    why = "built without Xlib's shared-memory extension";
    return nullptr;
}
X11Framebuffer::~X11Framebuffer() = default;
SDL_Surface* X11Framebuffer::surface() const { return nullptr; }
bool X11Framebuffer::resize(int, int, std::string& why) {
    why = "built without Xlib's shared-memory extension";
    return false;
}
bool X11Framebuffer::present(const SDL_Rect*, int) { return false; }

#endif

X11Framebuffer::X11Framebuffer() : impl_(std::make_unique<Impl>()) {}

}  // namespace grove
