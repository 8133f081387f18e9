/*
 * Stacks a window's recorded blocks into one column and fits it, the title bar and an optional
 * footer to the screen. The add calls only record a block and reset screen_ to {-1, -1}, so the
 * next check() sees a different screen size and runs relayout(). That fixes the window's scale,
 * runs the column pass once, or twice when the content is shrunk to fit, then places the footer
 * and gives the scroll area the height between the bars. The pass also stores the texts, heights
 * and visibility that check() compares with later.
 */
#include "app/scenes/WindowLayout.hpp"

#include <algorithm>

#include "app/scenes/MainRegions.hpp"
#include "engine/Image.hpp"
#include "engine/Button.hpp"
#include "app/scenes/Look.hpp"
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
    // The right offset adds to the parent's width, so the rectangle is parentWidth / scale units
    // wide: for 1000 pixels at scale 0.5 the offset is 1000 and the 2000 units are drawn as 1000
    // pixels.
    n->setOffsets(0, top, parentWidth / scale - parentWidth, top + height);
}

}  // namespace

Node* WindowLayout::add(Node* block, float height, float gap, float width) {
    blocks_.push_back({block, height, gap, width, nullptr, {}});
    screen_ = {-1, -1};
    return block;
}

// The node needs its Label before this call; without one it is still stacked, but at height 0.
Node* WindowLayout::addText(Node* block, float gap) {
    Label* l = block->get<Label>();
    if (l) l->setWrap(true);
    blocks_.push_back({block, 0, gap, 0, l, {}});
    screen_ = {-1, -1};
    return block;
}

Node* WindowLayout::footerRow() {
    // Stays null while window is unset. A footer without recorded buttons takes no room in
    // relayout().
    if (!footer && window) footer = window->createChild("Footer");
    return footer;
}

Node* WindowLayout::addFooterButton(Node* button) {
    footerButtons_.push_back(button);
    screen_ = {-1, -1};
    return button;
}

Node* WindowLayout::addSized(Node* block, Node* sizer, float gap) {
    blocks_.push_back({block, 0, gap, 0, nullptr, {}, sizer});
    screen_ = {-1, -1};
    return block;
}

Node* WindowLayout::addSquareFill(Node* block, float minSide, float maxSide, float gap) {
    Block b{block, 0, gap, 0, nullptr, {}};
    b.minSide = minSide;
    b.maxSide = maxSide;
    blocks_.push_back(b);
    screen_ = {-1, -1};
    return block;
}

float WindowLayout::scaleFor(Vec2 screen) {
    // As the main screen scales, but type never smaller than reads on a small screen.
    return std::max(0.7f, screenUnit(screen));
}

// Polls for changes, so code that sets a text, moves a sizer's edge or hides a block need not tell
// the layout.
void WindowLayout::check() {
    bool changed = scene()->screenSize() != screen_;
    for (const Block& b : blocks_) {
        changed = changed || (b.text && b.text->text() != b.laidOut);
        changed = changed || (b.sizer && b.sizer->offsetMax().y != b.height);
        changed = changed || b.node->activeSelf() != b.shown;
    }
    if (changed) relayout();
}

void WindowLayout::relayout() {
    // Returning before screen_ is stored leaves the mismatch in place, so a later check() tries
    // again once the builder has set these nodes.
    if (!window || !titleBar || !scroll || !content) return;
    const Vec2 screen = scene()->screenSize();
    screen_ = screen;
    const float s = scale_ = scaleFor(screen);
    const float W = screen.x, H = screen.y;
    const float units = W / s;

    placeScaled(titleBar, W, 0, TitleBarHeight, s);

    // The column at content scale `cs`: returns its height in units.
    const float footerUnits = footer && !footerButtons_.empty() ? FooterHeight : 0;
    // Kept in pixels because the bars stay at scale s while the content may be tried at another:
    // 1080 high at scale 1 with a footer leaves 1080 - 224 = 856.
    const float roomPx = H - (TitleBarHeight + footerUnits) * s;
    auto column = [&](float cs) {
        const float cunits = W / cs;
        // With W = 600 and cs = 0.75 there are 800 units across, so the column is 752 wide and
        // left is 24.
        column_ = std::max(1.0f, std::min(MaxColumnWidth, cunits - 2 * Margin));
        const float left = (cunits - column_) / 2;
        // The room for the column, in units, and what the squares that fill it may take.
        const float room = roomPx / cs;
        // Starts at Gap to account for the space that the return value adds below the last block.
        float fixed = Gap;
        int squares = 0;
        for (const Block& b : blocks_) {
            if (!b.node->activeSelf()) continue;
            fixed += b.gap;
            if (b.maxSide > 0)
                ++squares;
            else if (b.text)
                fixed += wrappedTextHeight(b.text->text(), b.text->effectiveFontSize(), column_);
            else
                fixed += b.sizer ? std::max(0.0f, b.sizer->offsetMax().y) : b.height;
        }
        // A room of 900 with 500 fixed gives two squares 200 each. The share goes negative when
        // the other blocks overflow; the clamp below then raises it to the minimum side.
        const float share = squares > 0 ? (room - fixed) / float(squares) : 0;

        float y = 0;
        if (centred_) {
            float total = fixed;
            for (const Block& b : blocks_)
                if (b.node->activeSelf() && b.maxSide > 0)
                    total += std::clamp(share, b.minSide, std::min(b.maxSide, column_));
            // A room of 800 and a total of 500 start the column at 150; a column taller than the
            // room starts at 0, so its top stays reachable by scrolling.
            y = std::max(0.0f, (room - total) / 2);
        }
        for (Block& b : blocks_) {
            b.shown = b.node->activeSelf();
            if (!b.shown) continue;
            y += b.gap;
            float h = b.height;
            if (b.text) {
                b.laidOut = b.text->text();
                h = wrappedTextHeight(b.laidOut, b.text->effectiveFontSize(), column_);
            }
            // Stored in the block as well, since check() compares the sizer's offset with this
            // height.
            if (b.sizer) h = b.height = std::max(0.0f, b.sizer->offsetMax().y);
            float w = b.width > 0 ? std::min(b.width, column_) : column_;
            // Both limits are cut to the column's width, so on a narrow screen the minimum gives
            // way and the square stays inside the column.
            if (b.maxSide > 0) h = w = std::clamp(share, std::min(b.minSide, column_), std::min(b.maxSide, column_));
            b.node->setAnchors(0, 0, 0, 0);
            b.node->setOffsets(left + (column_ - w) / 2, y, left + (column_ + w) / 2, y + h);
            y += h;
        }
        return y + Gap;
    };
    float cs = s;
    float contentUnits = column(cs);
    // A window that asks to fit shrinks a column a little too tall for the room rather than
    // scroll it, never below the smallest type that reads.
    if (fitFloor_ > 0 && contentUnits * cs > roomPx + 0.5f) {
        // The largest of three scales wins: the one that just fits, the caller's floor and the
        // smallest readable one. With roomPx 800, contentUnits 1000, s = 1 and a floor of 0.75,
        // that is 0.8.
        const float fitted = std::max({roomPx / contentUnits, s * fitFloor_, std::min(s, MinFittedScale)});
        if (fitted < cs) {
            cs = fitted;
            // A smaller scale means more units across, so the column may widen and texts wrap
            // differently; heights and offsets from the first pass must be replaced.
            contentUnits = column(cs);
        }
    }
    contentScale_ = cs;

    // The footer follows the content and stops at the bottom of the screen.
    const float top = TitleBarHeight * s;
    float bottom = H;
    if (footer && !footerButtons_.empty()) {
        const float footerPx = FooterHeight * s;
        // On a 1080-pixel screen at scale 1, content 500 high puts the footer at 596, and content
        // 1200 high stops it at 952.
        const float footerTop = std::clamp(top + contentUnits * cs, top, H - footerPx);
        placeScaled(footer, W, footerTop, FooterHeight, s);
        const float n = float(footerButtons_.size());
        const float footerColumn = std::max(1.0f, std::min(MaxColumnWidth, units - 2 * Margin));
        // In a 960 column, three buttons could take 304 each and are capped at 300, while four get
        // 222. The row is then centred by its real width.
        const float bw = std::min(MaxButtonWidth, (footerColumn - Gap * (n - 1)) / n);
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
    content->setScale(cs, cs);
    // Widens the content as placeScaled does, but leaves its vertical offset alone. The scroll
    // node itself is unscaled, so its content height is passed in pixels.
    content->setOffsetMax({W / cs - W, content->offsetMax().y});
    if (ScrollView* sv = scroll->get<ScrollView>()) sv->setContentHeight(contentUnits * cs);
}

Node* stepButton(Node* row, const std::string& name, const char* sign, float right, float side, Color fill,
                 float cornerRadius) {
    Node* b = row->createChild(name);
    b->setAnchors(1, 0.5f, 1, 0.5f);
    // Measured leftwards from the row's right edge: right = 100 and side = 60 cover the stretch
    // from 160 to 100 units in, centred on the row's height.
    b->setOffsets(-right - side, -side / 2, -right, side / 2);
    b->add<Image>(fill)->setCornerRadius(cornerRadius);
    auto* l = b->add<Label>(sign);
    l->setFont(look::CaptionFont);
    l->setFontSize(40);
    l->setAlign(HAlign::Center, VAlign::Middle);
    l->setColor(look::Ink);
    b->add<Button>();
    return b;
}

}  // namespace grove
