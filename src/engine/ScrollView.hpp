#pragma once
// A clipped viewport whose first child is the content, scrolled vertically by dragging.
// The content's height is set by whoever fills it (setContentHeight).
#include "engine/Component.hpp"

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

    void awake() override;
    std::unique_ptr<Component> clone(const CloneMap&) const override;

private:
    float contentHeight_ = 0;
    float offset_ = 0;
};

}  // namespace grove
