#include "app/scenes/WindowLayout.hpp"

#include <algorithm>

#include "engine/Label.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "engine/ScrollView.hpp"
#include "engine/TextFlow.hpp"

namespace grove {

namespace {

// Puts a node across its parent's full width at `top` pixels, `height` units high, drawn at
// `scale`: its own rectangle is the parent's width in units, scaled about its top-left corner.
void placeScaled(Node* n, float parentWidth, float top, float height, float scale) {
    n->setAnchors(0, 0, 1, 0);
    n->setPivot(0, 0);
    n->setScale(scale, scale);
    n->setOffsets(0, top, parentWidth / scale - parentWidth, top + height);
}

}  // namespace

Node* WindowLayout::add(Node* block, float height, float gap, float width) {
    blocks_.push_back({block, height, gap, width, nullptr, {}});
    screen_ = {-1, -1};
    return block;
}

Node* WindowLayout::addText(Node* block, float gap) {
    Label* l = block->get<Label>();
    if (l) l->setWrap(true);
    blocks_.push_back({block, 0, gap, 0, l, {}});
    screen_ = {-1, -1};
    return block;
}

Node* WindowLayout::footerRow() {
    if (!footer && window) footer = window->createChild("Footer");
    return footer;
}

Node* WindowLayout::addFooterButton(Node* button) {
    footerButtons_.push_back(button);
    screen_ = {-1, -1};
    return button;
}

float WindowLayout::scaleFor(Vec2 screen) {
    const float shorter = std::min(screen.x, screen.y);
    return std::clamp(shorter / 1080.0f, 0.7f, 2.0f);
}

void WindowLayout::check() {
    bool changed = scene()->screenSize() != screen_;
    for (const Block& b : blocks_) changed = changed || (b.text && b.text->text() != b.laidOut);
    if (changed) relayout();
}

void WindowLayout::relayout() {
    if (!window || !titleBar || !scroll || !content) return;
    const Vec2 screen = scene()->screenSize();
    screen_ = screen;
    const float s = scale_ = scaleFor(screen);
    const float W = screen.x, H = screen.y;
    const float units = W / s;
    column_ = std::max(1.0f, std::min(MaxColumnWidth, units - 2 * Margin));
    const float left = (units - column_) / 2;

    placeScaled(titleBar, W, 0, TitleBarHeight, s);

    // The column.
    float y = 0;
    for (Block& b : blocks_) {
        y += b.gap;
        float h = b.height;
        if (b.text) {
            b.laidOut = b.text->text();
            h = wrappedTextHeight(b.laidOut, b.text->effectiveFontSize(), column_);
        }
        const float w = b.width > 0 ? std::min(b.width, column_) : column_;
        b.node->setAnchors(0, 0, 0, 0);
        b.node->setOffsets(left + (column_ - w) / 2, y, left + (column_ + w) / 2, y + h);
        y += h;
    }
    const float contentUnits = y + Gap;

    // The footer follows the content and stops at the bottom of the screen.
    const float top = TitleBarHeight * s;
    float bottom = H;
    if (footer && !footerButtons_.empty()) {
        const float footerPx = FooterHeight * s;
        const float footerTop = std::clamp(top + contentUnits * s, top, H - footerPx);
        placeScaled(footer, W, footerTop, FooterHeight, s);
        const float n = float(footerButtons_.size());
        const float bw = std::min(MaxButtonWidth, (column_ - Gap * (n - 1)) / n);
        float x = (units - (bw * n + Gap * (n - 1))) / 2;
        for (Node* b : footerButtons_) {
            b->setAnchors(0, 0, 0, 0);
            b->setOffsets(x, (FooterHeight - ButtonHeight) / 2, x + bw, (FooterHeight + ButtonHeight) / 2);
            x += bw + Gap;
        }
        bottom = footerTop;
    }

    scroll->setAnchors(0, 0, 1, 0);
    scroll->setOffsets(0, top, 0, std::max(top, bottom));
    content->setPivot(0, 0);
    content->setScale(s, s);
    content->setOffsetMax({units - W, content->offsetMax().y});
    if (ScrollView* sv = scroll->get<ScrollView>()) sv->setContentHeight(contentUnits * s);
}

}  // namespace grove
