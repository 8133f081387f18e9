#pragma once
#include "engine/Geometry.hpp"

namespace grove {

struct PointerEvent {
    enum class Type { Press, Drag, Release };
    Type type = Type::Press;
    Vec2 position;  // screen pixels, origin top-left
};

// A turn of the mouse wheel or a two-finger touchpad scroll over `position`. `notches` follows
// the wheel: positive scrolls towards the end (the content moves up), one notch per click of a
// wheel; a touchpad gives fractions of a notch at a fine rate.
struct WheelEvent {
    Vec2 position;
    float notches = 0;
};

// Keys the app reacts to. Quit is the desktop's quit chord (Ctrl+Q).
enum class Key { Escape, Return, BackSpace, Paste, Left, Right, Home, End, Delete, Quit, N, Space, Up, Down };

}  // namespace grove
