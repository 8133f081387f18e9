#pragma once
#include "engine/Geometry.hpp"

namespace grove {

struct PointerEvent {
    enum class Type { Press, Drag, Release };
    Type type = Type::Press;
    Vec2 position;  // screen pixels, origin top-left
};

// Keys the app reacts to. Quit is the desktop's quit chord (Ctrl+Q).
enum class Key { Escape, Return, BackSpace, Paste, Left, Right, Home, End, Delete, Quit };

}  // namespace grove
