/*
 * Holds the palette and turns a colour index into a colour, whatever the index. The constructor
 * fills the list, so lookups work before any start step. colorAt tries the index, then the
 * fallback, then opaque white, and keeps a list of bad indices so that repeated lookups do not
 * flood the log.
 */
#include "appearance/ColorManager.hpp"

#include <algorithm>

#include "engine/Scene.hpp"

namespace grove {

ColorManager::ColorManager() : mycolor(defaultPalette()) {}

// The position is the colour's id: settings store it, cells are named by it and captions are
// counted from it. Inserting or reordering entries would change the colours of saved choices.
std::vector<Color> ColorManager::defaultPalette() {
    return {
        Color::rgb(240, 238, 232),  // 0 soft white
        Color::rgb(14, 15, 18),     // 1 near black
        Color::rgb(38, 40, 46),     // 2 dark card grey
        Color::rgb(92, 96, 106),    // 3 slate
        Color::rgb(168, 172, 180),  // 4 silver
        Color::rgb(248, 214, 150),  // 5 candle
        Color::rgb(232, 170, 82),   // 6 amber
        Color::rgb(214, 112, 64),   // 7 ember
        Color::rgb(190, 72, 72),    // 8 brick red
        Color::rgb(226, 132, 150),  // 9 rose
        Color::rgb(150, 92, 150),   // 10 plum
        Color::rgb(108, 92, 184),   // 11 iris
        Color::rgb(66, 92, 168),    // 12 dusk blue
        Color::rgb(86, 150, 214),   // 13 sky
        Color::rgb(120, 200, 214),  // 14 ice
        Color::rgb(64, 150, 140),   // 15 teal
        Color::rgb(132, 196, 150),  // 16 mint
        Color::rgb(96, 140, 76),    // 17 moss
        Color::rgb(196, 200, 108),  // 18 pollen
        Color::rgb(120, 84, 60),    // 19 walnut
        Color::rgb(40, 30, 24),     // 20 dark roast
        Color::rgb(18, 30, 44),     // 21 midnight navy
        Color::rgb(20, 38, 34),     // 22 deep forest
        Color::rgb(42, 22, 36),     // 23 aubergine
        Color::rgb(62, 66, 74),     // 24 graphite
        Color::rgb(255, 255, 255, 96),  // 25 frosted glass
    };
}

Color ColorManager::colorAt(int index, int fallback) const {
    // The bound is the current size, as mycolor is public and may be replaced. The sign is tested
    // before the cast to size_t.
    if (index >= 0 && index < int(mycolor.size())) return mycolor[size_t(index)];
    if (std::find(reported_.begin(), reported_.end(), index) == reported_.end()) {
        // Noted per index, so 40 and 41 are each logged at most once. The list is mutable because
        // the lookup is const.
        reported_.push_back(index);
        if (scene())
            services().log->error("colour index " + std::to_string(index) + " is outside the palette (0-" +
                                  std::to_string(int(mycolor.size()) - 1) + "); using " + std::to_string(fallback));
    }
    // colorAt(40, 1) ends here with entry 1, near black. The fallback is checked as well, so an
    // empty palette gives white.
    if (fallback >= 0 && fallback < int(mycolor.size())) return mycolor[size_t(fallback)];
    return Color{1, 1, 1, 1};
}

}  // namespace grove
