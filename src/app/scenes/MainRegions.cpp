#include "app/scenes/MainRegions.hpp"

#include <algorithm>

#include "engine/TextFlow.hpp"

namespace grove {

float screenUnit(Vec2 s) {
    const float shorter = std::max(1.0f, std::min(s.x, s.y)), longer = std::max(s.x, s.y);
    const float aspect = longer / shorter;
    // Phones: upright, or on their side at about 2:1 and longer; desktops are 16:9 or squarer.
    const float density = s.y > s.x ? std::clamp(0.65f * aspect, 1.0f, 1.45f)
                                    : std::clamp(1 + (aspect - 1.9f) * 1.6f, 1.0f, 1.45f);
    return std::clamp(shorter / 1080.0f * density, 0.6f, 3.0f);
}

MainRegions mainRegions(Vec2 s, bool sayingShown, bool focusShown) {
    MainRegions r;
    r.screen = s;
    const float u = r.unit = screenUnit(s);
    const float shorter = std::min(s.x, s.y);
    const float m = r.margin = std::max(8.0f, shorter * 0.035f);
    const float pad = 12 * u;  // around the buttons, and between neighbours along the bottom

    r.button = 80 * u;
    r.buttonStep = 104 * u;
    const float barW = 3 * r.buttonStep + r.button + 2 * pad, barH = r.button + 2 * pad;
    r.bar = {s.x - pad - barW, s.y - pad - barH, barW, barH};

    // The focus time at the bottom left, as high as the bar, never reaching it.
    const float focusW = std::max(0.0f, std::min({360 * u, s.x * 0.3f, r.bar.x - m - pad}));
    r.focus = {m, r.bar.y, focusW, barH};

    // The saying: two lines and a little, centred on the screen. Between the focus time and the
    // bar when that leaves it a comfortable width, else in a row of its own above them.
    r.sayingSize = std::clamp(30 * u, 16.0f, 90.0f);
    const float sayingH = r.sayingSize * CaptionLineHeight * 2.5f;
    float half = std::min(s.x * 0.25f, s.x / 2 - (s.x - r.bar.x) - pad);
    if (focusShown) half = std::min(half, s.x / 2 - (r.focus.x + r.focus.w) - pad);
    r.sayingInBand = half >= 9 * r.sayingSize;
    float bottomParts = r.bar.y;  // top of what lies along the bottom
    if (r.sayingInBand) {
        r.saying = {s.x / 2 - half, r.bar.y + barH / 2 - std::max(barH, sayingH) / 2, 2 * half, std::max(barH, sayingH)};
        if (sayingShown) bottomParts = std::min(bottomParts, r.saying.y);
    } else {
        const float w = std::min(s.x - 2 * m, 1600 * u);
        r.saying = {(s.x - w) / 2, r.bar.y - pad / 2 - sayingH, w, sayingH};
        if (sayingShown) bottomParts = r.saying.y;
    }

    const float faceBottom = bottomParts - pad;
    r.face = {m, m, s.x - 2 * m, std::max(1.0f, faceBottom - m)};
    return r;
}

}  // namespace grove
