/*
 * Scrolls by moving the first child's offsets inside the clipped node. offset_ is the position
 * shown and target_ the one aimed at; scrollTo sets both, so it also ends a glide. Whole wheel
 * notches and reveal change target_ alone and request a frame, and update then eases offset_
 * towards it, frame by frame.
 */
#include "engine/ScrollView.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Node.hpp"
#include "engine/Scene.hpp"

namespace grove {

Node* ScrollView::content() const { return node() ? node()->child(0) : nullptr; }

void ScrollView::awake() { node()->setClipChildren(true); }

// Never negative, so the clamps have a valid range: content of 1000 in a view of 600 gives 400,
// shorter content gives 0.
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
    const float glideTo = target_;  // a glide under way goes on, within the new bounds
    scrollTo(offset_);
    target_ = std::clamp(glideTo, 0.0f, maxOffset());
}

namespace {
constexpr float MinNotchPx = 48;
constexpr float GlideSeconds = 0.06f;  // time constant of the glide: there in about 0.2 s
}  // namespace

float ScrollView::notchStep() const { return std::max(MinNotchPx, node() ? node()->size().y / 8 : 0.0f); }

// Counts from target_, not offset_, so quick notches add up: in a view 800 high, two from the top
// aim at 200 before the glide has moved.
bool ScrollView::wheel(float notches) {
    if (notches == 0) return false;
    const float from = target_;
    const float to = std::clamp(target_ + notches * notchStep(), 0.0f, maxOffset());
    if (to == from) return false;
    if (notches == std::trunc(notches)) {
        target_ = to;  // glides there in update
        if (Scene* s = scene()) s->requestFrame(0);
    } else {
        scrollTo(to);
    }
    return true;
}

void ScrollView::reveal(const Node& inside) {
    Node* c = content();
    if (!c || !node()) return;
    const RectF port = node()->worldBounds();
    const float perPx = node()->size().y > 0 ? port.h / node()->size().y : 1;  // world pixels a local one
    if (port.h <= 0 || perPx <= 0) return;
    const Node* shown = &inside;
    // Climbs to the outermost block below the content that still fits the view.
    for (const Node* p = inside.parent(); p && p != c; p = p->parent())
        if (p->worldBounds().h <= port.h) shown = p;
    const RectF b = shown->worldBounds();
    float dy = 0;  // world pixels the content has to move up (down when negative)
    if (b.y < port.y)
        dy = b.y - port.y;
    else if (b.y + b.h > port.y + port.h)
        dy = std::min(b.y + b.h - (port.y + port.h), b.y - port.y);
    if (std::fabs(dy) < 0.5f) return;
    const float to = std::clamp(offset_ + dy / perPx, 0.0f, maxOffset());
    if (to == target_) return;
    target_ = to;
    if (Scene* s = scene()) s->requestFrame(0);
}

void ScrollView::update() {
    if (Scene* s = scene()) {
        const Node* f = s->focus();
        if (f != revealed_ || (f && node()->size() != revealedIn_)) {
            revealed_ = f;
            revealedIn_ = node()->size();
            bool inside = false;
            for (const Node* p = f ? f->parent() : nullptr; p && !inside; p = p->parent()) inside = p == content();
            if (inside) reveal(*f);
        }
    }
    if (target_ == offset_) return;
    const double dt = scene() ? scene()->deltaTime() : 0.0;
    const float to = target_;
    // Covers a share of the remaining way that depends on elapsed time, not frame count: a frame
    // of 0.06 s covers about 63%. This alone would never arrive, hence the jump within half a
    // pixel.
    const float next = offset_ + (to - offset_) * float(1 - std::exp(-dt / GlideSeconds));
    scrollTo(std::fabs(to - next) < 0.5f ? to : next);
    // scrollTo has just set target_ to the intermediate offset; without restoring it the glide
    // would stop after one frame.
    target_ = std::clamp(to, 0.0f, maxOffset());
    if (target_ != offset_) scene()->requestFrame(0);
}

void ScrollView::scrollTo(float offset) {
    offset_ = target_ = std::clamp(offset, 0.0f, maxOffset());
    if (Node* c = content()) {
        c->setAnchors(0, 0, 1, 0);
        c->setOffsetMin({c->offsetMin().x, -offset_});
        c->setOffsetMax({c->offsetMax().x, -offset_ + contentHeight_});
    }
}

// The copy keeps only the content height and starts at the top.
std::unique_ptr<Component> ScrollView::clone(const CloneMap&) const {
    auto s = std::make_unique<ScrollView>();
    s->contentHeight_ = contentHeight_;
    return s;
}

}  // namespace grove
