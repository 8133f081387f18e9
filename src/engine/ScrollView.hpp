#pragma once
// A clipped viewport whose first child is the content, scrolled vertically by dragging and by
// the mouse wheel. The content's height is set by whoever fills it (setContentHeight). A node
// inside that takes the focus (a field tapped or typed into) glides fully into view.
#include "engine/Component.hpp"
#include "engine/Geometry.hpp"

namespace grove {

class Node;

class ScrollView : public Component {
public:
    Node* content() const;
    void setContentHeight(float h);
    float contentHeight() const { return contentHeight_; }
    float scrollOffset() const { return offset_; }  // 0 at the top, grows as content moves up
    void scrollTo(float offset);
    void scrollBy(float dy) { scrollTo(offset_ + dy); }
    float maxOffset() const;
    // Wheel notches (see WheelEvent): whole notches glide a step each, a touchpad's fractions
    // move the content at once, as the fingers do. False when the view is already at that end.
    bool wheel(float notches);
    // Pixels one wheel notch scrolls: an eighth of the view, at least a row's worth.
    float notchStep() const;
    // Where a glide is heading (the offset itself when none is under way).
    float targetOffset() const { return target_; }
    // Glides so that the node inside the content is in view: with the largest of the blocks it
    // lies in that fits the view (a field with its frame), else its own top.
    void reveal(const Node& inside);

    void awake() override;
    void update() override;
    bool takesPointer() const override { return true; }
    bool startDragScroll() override {
        dragFrom_ = offset_;
        return true;
    }
    void dragScroll(float dy) override { scrollTo(dragFrom_ - dy); }
    bool onWheel(float notches) override { return wheel(notches); }
    std::unique_ptr<Component> clone(const CloneMap&) const override;

private:
    float dragFrom_ = 0;  // the offset when the drag began
    float contentHeight_ = 0;
    float offset_ = 0;
    float target_ = 0;
    // The focus last brought into view, and the view's size then: a new focus, or the same one
    // in a view resized, is brought into view again. Compared, never followed.
    const Node* revealed_ = nullptr;
    Vec2 revealedIn_{};
};

}  // namespace grove
