#pragma once
// The palette: 26 colours shared by the digits, the background and the digit panels.
#include <vector>

#include "engine/Component.hpp"
#include "engine/Geometry.hpp"

namespace grove {

class ColorManager : public Component {
public:
    std::vector<Color> mycolor;

    ColorManager();
    // Entry `index`; an index outside the palette (a hand-edited store) logs an error once and
    // gives entry `fallback` instead.
    Color colorAt(int index, int fallback) const;
    static std::vector<Color> defaultPalette();

private:
    mutable std::vector<int> reported_;
};

}  // namespace grove
