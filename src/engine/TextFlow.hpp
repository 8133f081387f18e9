#pragma once
// Where wrapped text breaks into lines, and how tall a wrapped label in the caption font will be,
// known before it is drawn, so that a layout can place what follows it.
//
// Lines break at spaces and between CJK characters (Chinese has no spaces), never so that closing
// punctuation such as ，。！？、 starts a line or opening punctuation such as （“ ends one; a word
// wider than the line is broken between its characters. The renderer breaks with the fonts'
// real widths; the height estimate breaks the same way with widths from the kinds of characters
// (narrow and wide Latin, spaces, CJK), on the generous side of the caption font's.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace grove {

// One line of a paragraph: bytes [begin, end) of it, spaces at its end left out.
struct TextLine {
    size_t begin, end;
};
// Breaks one paragraph (no line feeds) into lines no wider than `width` where it can, measuring
// a piece of it with `measure`. Always at least one line, and at most `maxLines` (the first
// ones): a drawing that shows only so many lines needs no more. The work is linear in the
// text (times the log of a line's length): no piece is measured much longer than a line.
std::vector<TextLine> wrapParagraph(std::string_view paragraph, float width,
                                    const std::function<float(std::string_view)>& measure,
                                    size_t maxLines = SIZE_MAX);

// The lines of wrapParagraph evened out, for text that is read as a block (a saying, a notice):
// broken at the narrowest width that still takes as many lines, so the last line is not left
// with a lone word while the lines above it are full. Never wider than `width`; a paragraph on
// one line, cut short by `maxLines` or with a word wider than the line breaks as wrapParagraph
// breaks it; the last line then takes words off the one above while that stays the longer.
// About a dozen greedy passes, each stopped after one line more than the first took.
std::vector<TextLine> wrapBalanced(std::string_view paragraph, float width,
                                   const std::function<float(std::string_view)>& measure,
                                   size_t maxLines = SIZE_MAX);

// One line cut to `width`: the text itself when it fits, else its longest start (whole characters,
// spaces at its end left out) that fits with "…" after it; just "…" when nothing more fits. About
// log2 of the text's length measures.
std::string ellipsized(std::string_view line, float width, const std::function<float(std::string_view)>& measure);

// Height in the same units as `fontSize` and `width`; at least one line.
float wrappedTextHeight(std::string_view utf8, float fontSize, float width);
// Lines the text takes at that width.
int wrappedLineCount(std::string_view utf8, float fontSize, float width);

// Line advance of the caption font, in ems.
inline constexpr float CaptionLineHeight = 1.2f;

}  // namespace grove
