#pragma once
// SDL 2's Wayland video crashes while starting on a compositor that offers no seat (no keyboard,
// pointer or touch: Weston's headless backend, for one). So before SDL starts its video where it
// would pick Wayland, the host asks the compositor itself whether it has one.
#include <string>

namespace grove {

namespace wayland {

// Whether SDL's video would start on Wayland here: SDL_VIDEODRIVER names it first, or is unset
// and there is no X display to try before it. `videoDriver` and `display` are the variables'
// values (null when unset).
bool wouldBeChosen(const char* videoDriver, const char* display);

// False only when a Wayland compositor answers and offers no seat; true when it has one, and
// when none answers or the build has no Wayland client (SDL then says what is wrong itself).
bool compositorHasSeat();

}  // namespace wayland

}  // namespace grove
