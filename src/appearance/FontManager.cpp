/*
 * Keeps the digit fonts in id order and looks them up with a fallback, logging each bad index at
 * most once.
 */
#include "appearance/FontManager.hpp"

#include <algorithm>

#include "engine/Scene.hpp"

namespace grove {

// The order is the font id and matches the name labels in FontSetting, so a moved entry changes
// saved choices.
FontManager::FontManager()
    : font{"Inter:style=Bold",
           "EB Garamond:style=Bold",
           "Roboto Condensed:style=Bold",
           "JetBrains Mono:style=ExtraBold",
           "DSEG7 Classic:style=Bold",
           "Comfortaa:style=Bold",
           "DejaVu Serif:style=Bold"} {}

const std::string& FontManager::fontAt(int index, int fallback) const {
    if (index >= 0 && index < int(font.size())) return font[size_t(index)];
    if (std::find(reported_.begin(), reported_.end(), index) == reported_.end()) {
        reported_.push_back(index);
        if (scene())
            services().log->error("font index " + std::to_string(index) + " is outside the font list (0-" +
                                  std::to_string(int(font.size()) - 1) + "); using " + std::to_string(fallback));
    }
    // The result is a reference, so the empty name must be static to outlive the call. fontAt(9,
    // 0) gives the first font; only a bad fallback reaches this string.
    static const std::string none;
    if (fallback >= 0 && fallback < int(font.size())) return font[size_t(fallback)];
    return none;
}

}  // namespace grove
