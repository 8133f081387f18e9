#include "engine/ScrollView.hpp"

#include <algorithm>

#include "engine/Node.hpp"

namespace grove {

Node* ScrollView::content() const { return node() ? node()->child(0) : nullptr; }

void ScrollView::awake() { node()->setClipChildren(true); }

float ScrollView::maxOffset() const {
    if (!node()) return 0;
    return std::max(0.0f, contentHeight_ - node()->size().y);
}

void ScrollView::setContentHeight(float h) {
    contentHeight_ = std::max(0.0f, h);
    if (Node* c = content()) {
        c->setAnchors(0, 0, 1, 0);
        c->setOffsetMax({c->offsetMax().x, c->offsetMin().y + contentHeight_});
    }
    scrollTo(offset_);
}

void ScrollView::scrollTo(float offset) {
    offset_ = std::clamp(offset, 0.0f, maxOffset());
    if (Node* c = content()) {
        c->setAnchors(0, 0, 1, 0);
        c->setOffsetMin({c->offsetMin().x, -offset_});
        c->setOffsetMax({c->offsetMax().x, -offset_ + contentHeight_});
    }
}

std::unique_ptr<Component> ScrollView::clone(const CloneMap&) const {
    auto s = std::make_unique<ScrollView>();
    s->contentHeight_ = contentHeight_;
    return s;
}

}  // namespace grove
