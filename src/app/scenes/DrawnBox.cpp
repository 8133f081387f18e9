/*
 * Measures where a node appears by picking a box in the node's own space and mapping it through
 * the world transform. The box starts as the node's full rectangle and is replaced when a label
 * gives a measurable text box. A single middle-aligned line is measured by its ink, other text by
 * stacked line advances; when neither yields anything, the rectangle stands.
 */
#include "app/scenes/DrawnBox.hpp"

#include <algorithm>
#include <string_view>

#include "engine/Label.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "engine/TextFlow.hpp"
#include "platform/TextMetrics.hpp"

namespace grove {

namespace {

// The box in the node's own space, placed as the renderer places a label's text.
std::optional<RectF> textBox(const Label& l, Vec2 size) {
    TextMetrics* metrics = l.node()->scene() ? l.node()->scene()->services().metrics : nullptr;
    if (!metrics || l.shownText().empty()) return std::nullopt;
    const float px = l.effectiveFontSize();
    auto alignX = [&](float width) {
        return l.hAlign() == HAlign::Left ? 0 : l.hAlign() == HAlign::Right ? size.x - width : (size.x - width) / 2;
    };
    const std::string& text = l.shownText();
    const bool oneLine = !l.wrap() && text.find('\n') == std::string::npos;
    if (oneLine && l.vAlign() == VAlign::Middle) {
        // The digits' middle on the rectangle's middle.
        const std::optional<TextInk> ink = metrics->measure(l.font(), text, px);
        if (!ink || ink->right <= ink->left) return std::nullopt;
        // Half the capital height below the middle puts the capitals centred on it: with size.y
        // 100 and capHeight 40 the baseline is 70, so capitals span 30 to 70.
        const float x = alignX(ink->advance), baseline = size.y / 2 + ink->capHeight / 2;
        return RectF{x + ink->left, baseline + ink->top, ink->right - ink->left, ink->bottom - ink->top};
    }
    auto advance = [&](std::string_view piece) {
        const std::optional<TextInk> ink = metrics->measure(l.font(), std::string(piece), px);
        return ink ? ink->advance : 0.0f;
    };
    // Without wrapping the limit is so large that width never forces a break, leaving newlines to
    // split the text.
    const float wrapWidth = l.wrap() ? size.x : 1e9f;
    std::vector<float> widths;
    size_t start = 0;
    // The `<=` lets text ending in a newline pass one last empty paragraph on: "a\n" runs with
    // start 0, then 2, and stops at 3.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view para(text.data() + start, end - start);
        for (const TextLine& line : wrapBalanced(para, wrapWidth, advance))
            widths.push_back(advance(para.substr(line.begin, line.end - line.begin)));
        start = end + 1;
    }
    // Blank lines count towards the height here, though the loop below skips them for the width.
    const float lineH = px * CaptionLineHeight, h = lineH * float(widths.size());
    const float top = l.vAlign() == VAlign::Top ? 0 : l.vAlign() == VAlign::Bottom ? size.y - h : (size.y - h) / 2;
    float left = 1e9f, right = -1e9f;
    for (float w : widths) {
        if (w <= 0) continue;
        left = std::min(left, alignX(w));
        right = std::max(right, alignX(w) + w);
    }
    // With no line of positive width, left and right keep their starting values and the caller
    // falls back to the node's rectangle.
    if (right <= left) return std::nullopt;
    return RectF{left, top, right - left, h};
}

}  // namespace

RectF drawnBox(const Node& node) {
    const Vec2 size = node.size();
    RectF local{0, 0, size.x, size.y};
    if (const Label* l = node.get<Label>())
        if (std::optional<RectF> box = textBox(*l, size)) local = *box;
    const Affine::Extent e = node.worldTransform().extentOf(local);
    return {e.min.x, e.min.y, e.max.x - e.min.x, e.max.y - e.min.y};
}

}  // namespace grove
