#pragma once
// The digit fonts, by FontId. Each entry is a font name that the renderer resolves through the
// system's font configuration.
#include <string>
#include <vector>

#include "engine/Component.hpp"

namespace grove {

class FontManager : public Component {
public:
    std::vector<std::string> font;

    FontManager();
    // Entry `index`; outside the list: logs once and gives entry `fallback`.
    const std::string& fontAt(int index, int fallback) const;

private:
    mutable std::vector<int> reported_;
};

}  // namespace grove
