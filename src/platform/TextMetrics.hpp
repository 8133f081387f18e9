#pragma once
// Where a line of text puts its ink, in the font that draws it: for layouts that size text to
// fit a box (flip digits on their cards) or place texts side by side.
#include <optional>
#include <string>

namespace grove {

struct TextInk {
    float advance = 0;    // width of the line's box, the width a centred line is centred by
    float capHeight = 0;  // height of the digits above the baseline ('0')
    // Ink bounds: x from the box's left edge, y from the baseline, downwards positive (so the
    // top of a digit is negative). All 0 when the text draws no ink (blanks).
    float left = 0, top = 0, right = 0, bottom = 0;
};

class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    // The text on one line in the named font (empty: the caption font) at `px` pixels, with the
    // glyphs the font lacks taken from the caption font as when drawn. nullopt: no font to draw with.
    virtual std::optional<TextInk> measure(const std::string& font, const std::string& utf8, float px) = 0;
};

}  // namespace grove
