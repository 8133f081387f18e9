#pragma once
// What a frame shows, as data: the shown tree walked once in draw order (parent, then children
// first to last), each drawing component describing itself as one primitive placed by its
// node's world transform and clip. A backend rasterises a list; two successive lists give the
// damage (an item whose look changed, moved, appeared or went away). Nothing here knows which
// widget described an item, and no backend needs to.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Damage.hpp"
#include "engine/Geometry.hpp"

namespace grove {

class Component;
class Node;

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

enum class Primitive : uint8_t {
    Rect,         // a flat colour over the node's rectangle, corners rounded by cornerRadius
    Picture,      // an asset drawn into the rectangle, tinted by the colour's red, green and blue
    Text,         // a run of UTF-8 text placed in the rectangle as Label.hpp tells
    RadialFill,   // a pie clockwise from 12 over fillAmount of a turn: of the picture, or of the
                  // flat (rounded) rectangle without one
};

struct DisplayItem {
    const void* id = nullptr;  // what described it, the same from frame to frame
    Primitive kind = Primitive::Rect;
    Affine world;              // from the node's own rectangle (origin top-left) to the screen
    Vec2 size;                 // the node's rectangle
    IRect clip;                // the screen area it may draw in
    uint64_t look = 0;         // hash of every field: equal looks draw equal pixels
    Color color;               // fill, tint or text colour; its alpha scales the drawing
    float cornerRadius = 0;    // pixels of the node's own space
    float fillAmount = 1;      // RadialFill: 0..1
    std::string picture;       // Picture, RadialFill: asset path; empty for a flat colour
    bool preserveAspect = false;  // fit inside, centred
    bool cover = false;           // fill keeping the aspect, cropped to the rectangle
    std::string text, font;       // Text: font is a fontconfig name, empty for the caption font
    float fontSize = 0;           // Text: pixels of the node's own space
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;
    bool wrap = false;

    // The screen box of the node's rectangle as placed (bounding box when turned), within the clip.
    IRect screenBounds() const;
};

class DisplayList {
public:
    // A list keeps what it listed: a subtree in which nothing changed since the last record, at
    // the same place as then, keeps its items in their slots without being walked again. One
    // list per tree does so (the runtime's); `keeps` false makes a one-off that walks it all
    // and leaves the tree's marks alone (a comparison, a second view).
    explicit DisplayList(bool keeps = true) : keeps_(keeps) {}
    // The list of the tree under `root` (nothing when it is hidden) on a screen of `screen`.
    // With a `cover` (a shown node below root that paints the whole screen opaque), nothing
    // drawn before it is listed: it could not be seen.
    void record(const Node* root, const IRect& screen, const Node* cover = nullptr);
    void clear() { count_ = 0; }

    // For Component::describe: a new item of the node being walked, placed and clipped as it is.
    DisplayItem& add(const Component& from, Primitive kind);

    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const DisplayItem& operator[](size_t i) const { return items_[i]; }
    const DisplayItem* begin() const { return items_.data(); }
    const DisplayItem* end() const { return items_.data() + count_; }

    // Nodes whose items were taken from the last record unwalked, in the last record.
    size_t kept() const { return kept_; }

private:
    // `placed`: the node's world, size and clip are as they were in the last record.
    void walk(const Node* n, const Affine& world, Vec2 size, const IRect& clip, bool placed);
    void visit(const Node* n, const Affine& world, Vec2 size, const IRect& clip, bool placed);
    static inline uint64_t runs_ = 0;  // numbers the lists' runs of records, across all lists
    bool keeps_;
    uint64_t run_ = 0;  // this list's run; a new one whenever what was kept may not hold
    // What the last record was made of: a change of any starts a new run.
    const Node* root_ = nullptr;
    unsigned long shape_ = 0;
    Affine rootWorld_;
    Vec2 rootSize_;
    IRect screen_;
    bool covered_ = false;
    size_t kept_ = 0;
    const Node* cover_ = nullptr;  // while recording: the cover, until the walk reaches it

    // Slots are reused from frame to frame, so a steady frame allocates nothing.
    std::vector<DisplayItem> items_;
    size_t count_ = 0;
    Affine world_;
    Vec2 size_;
    IRect clip_;
};

}  // namespace grove
