#pragma once
// How tall a wrapped label in the caption font will be, known before it is drawn, so that a
// layout can place what follows it. The logic does not see the fonts; the figure is a
// slightly generous estimate from the widths of the kinds of characters (narrow and wide Latin,
// spaces, CJK), broken into lines at spaces and between CJK characters as the renderer breaks them.
#include <string_view>

namespace grove {

// Height in the same units as `fontSize` and `width`; at least one line.
float wrappedTextHeight(std::string_view utf8, float fontSize, float width);
// Lines the text takes at that width.
int wrappedLineCount(std::string_view utf8, float fontSize, float width);

// Line advance of the caption font, in ems.
inline constexpr float CaptionLineHeight = 1.2f;

}  // namespace grove
