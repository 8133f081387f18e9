#pragma once
// Lays a window out for the screen it is on, and again whenever the screen size or a text in it
// changes: the title bar at the top; the content, one centred column of blocks stacked from the
// top, as wide as the screen allows up to a comfortable maximum and scrolling when it is taller
// than the room; and an optional footer of buttons that follows the content and stays in view
// at the bottom when the content scrolls.
//
// Sizes are given in units, pixels on a 1080-pixel-high desktop screen; the title bar, the
// content and the footer are scaled from units to the screen (scale(), the main screen's
// screenUnit), so small screens keep their margins, 4K screens get the same proportions as full
// HD, and a phone's denser screen gets type that reads as well at arm's length.
#include <string>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Geometry.hpp"

namespace grove {

class Label;
class Node;

class WindowLayout : public Component {
public:
    static constexpr float TitleBarHeight = 96;
    static constexpr float MaxColumnWidth = 960;
    static constexpr float Margin = 24;        // at least this much on each side of the column
    static constexpr float FooterHeight = 128;  // a row of buttons with room above and below
    static constexpr float ButtonHeight = 80;
    static constexpr float MaxButtonWidth = 300;
    static constexpr float Gap = 24;

    // Set by the window builder.
    Node* window = nullptr;
    Node* titleBar = nullptr;
    Node* title = nullptr;
    Node* scroll = nullptr;
    Node* content = nullptr;
    Node* footer = nullptr;  // created by footerRow()

    // A block that is hidden takes no room, its gap included.
    // The next block of the content, `gap` units below the one before: `height` units high, as
    // wide as the column, or at most `width` units and centred.
    Node* add(Node* block, float height, float gap = 0, float width = 0);
    // A label that wraps, as the next block: as high as its text needs at the column's width.
    Node* addText(Node* block, float gap = 0);
    // A block as high as `sizer` says: the bottom offset of that child (a list whose length
    // changes, in units), followed whenever it changes.
    Node* addSized(Node* block, Node* sizer, float gap = 0);
    // A square block that takes the room the other blocks leave on the screen, between `minSide`
    // and `maxSide` units (and never wider than the column): a picture that is the window's point.
    Node* addSquareFill(Node* block, float minSide, float maxSide, float gap = 0);
    // Centres the column in the room between the title bar and the footer when it is shorter.
    void setCentred(bool c) { centred_ = c; screen_ = {-1, -1}; }
    // When the content is taller than the room, it is drawn smaller to fit rather than scroll,
    // down to `floor` of the window's scale (and never below the smallest type that reads, nor
    // larger than the window's scale); a column taller still scrolls at that size. 0: never.
    void setFitContent(float floor) { fitFloor_ = floor; screen_ = {-1, -1}; }
    // The scale the content is drawn at: scale(), or less when fitted.
    float contentScale() const { return contentScale_; }
    // The footer, made on first use: buttons are created in it and then added, left to right.
    Node* footerRow();
    Node* addFooterButton(Node* button);

    // Units to pixels for a screen, and for the current layout.
    static float scaleFor(Vec2 screen);
    float scale() const { return scale_; }
    // Width of the content column in units.
    float columnWidth() const { return column_; }
    // Lays out now (the next frame would do it anyway).
    void relayout();

    void awake() override { check(); }
    void update() override { check(); }

private:
    struct Block {
        Node* node;
        float height, gap, width;
        Label* text;  // wrapped text: height from this
        std::string laidOut;
        Node* sizer = nullptr;  // or height from this node's bottom offset
        bool shown = true;      // a hidden block takes no room
        float minSide = 0, maxSide = 0;  // a square that fills the room left (maxSide > 0)
    };
    void check();
    std::vector<Block> blocks_;
    std::vector<Node*> footerButtons_;
    Vec2 screen_{-1, -1};
    float scale_ = 1, contentScale_ = 1, column_ = MaxColumnWidth;
    float fitFloor_ = 0;
    static constexpr float MinFittedScale = 0.7f;  // as scaleFor's floor
    bool centred_ = false;
};

// A square "-" or "+" button of `side` units on the right of a row, `right` units in from its
// right edge, with its sign in the caption font; the caller binds it.
Node* stepButton(Node* row, const std::string& name, const char* sign, float right, float side, Color fill,
                 float cornerRadius);

}  // namespace grove
