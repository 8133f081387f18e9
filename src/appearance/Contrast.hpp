#pragma once
// Contrast between two colours as the web's accessibility guidelines measure it: 1 (none) to 21
// (black on white). Text is comfortably readable from 3 up at large sizes.
#include <algorithm>
#include <cmath>

#include "engine/Geometry.hpp"

namespace grove::contrast {

// Relative luminance of an sRGB colour (alpha ignored).
inline float luminance(Color c) {
    auto lin = [](float v) {
        v = std::clamp(v, 0.0f, 1.0f);
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

inline float ratio(Color a, Color b) {
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// `top` drawn with its alpha over an opaque `below`.
inline Color over(Color top, Color below) {
    const float a = std::clamp(top.a, 0.0f, 1.0f);
    return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a), top.b * a + below.b * (1 - a), 1};
}

}  // namespace grove::contrast
