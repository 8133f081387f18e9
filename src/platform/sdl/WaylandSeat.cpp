/*
 * Two checks to make before SDL's video starts: one only compares strings, the other opens a short
 * Wayland connection of its own and closes it again.
 */
#include "platform/sdl/WaylandSeat.hpp"

#include <cstring>

#ifdef GROVE_HAVE_WAYLAND
#include <wayland-client.h>
#endif

namespace grove::wayland {

bool wouldBeChosen(const char* videoDriver, const char* display) {
    if (videoDriver && *videoDriver) {
        // A list: SDL tries the names in order ("wayland,x11").
        const char* end = std::strchr(videoDriver, ',');
        // "wayland,x11" gives 7 and matches; "x11,wayland" gives 3 and does not.
        const size_t n = end ? size_t(end - videoDriver) : std::strlen(videoDriver);
        return n == 7 && std::strncmp(videoDriver, "wayland", 7) == 0;
    }
    // An empty value counts as unset, here and for the driver.
    return !display || !*display;
}

#ifdef GROVE_HAVE_WAYLAND
namespace {

void global(void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
    // The data pointer is the caller's local flag, written while the round trip dispatches events.
    if (std::strcmp(interface, "wl_seat") == 0) *static_cast<bool*>(data) = true;
}
void globalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kListener = {global, globalRemove};

}  // namespace

bool compositorHasSeat() {
    wl_display* display = wl_display_connect(nullptr);
    if (!display) return true;
    bool seat = false;
    bool answered = false;
    if (wl_registry* registry = wl_display_get_registry(display)) {
        wl_registry_add_listener(registry, &kListener, &seat);
        answered = wl_display_roundtrip(display) >= 0;  // every global is announced by then
        wl_registry_destroy(registry);
    }
    wl_display_disconnect(display);
    // A failed round trip proves nothing about seats, so it counts as having one.
    return seat || !answered;
}
#else
bool compositorHasSeat() { return true; }
#endif

}  // namespace grove::wayland
