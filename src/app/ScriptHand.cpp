#include "app/ScriptHand.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Node.hpp"
#include "engine/Runtime.hpp"
#include "engine/ScrollView.hpp"

namespace grove {

namespace {

constexpr int MaxDrags = 40;          // per scroll view: enough for the longest list
constexpr float MinDragPx = 20;       // beyond the runtime's threshold for a drag to scroll
constexpr int MovesPerDrag = 8;

RectF intersect(const RectF& a, const RectF& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool isAncestorOrSelf(const Node* ancestor, const Node* n) {
    for (; n; n = n->parent())
        if (n == ancestor) return true;
    return false;
}

// A target that keeps its drags (a slider) would move instead of the view.
bool keepsDrag(const Node* n) {
    if (!n) return false;
    for (const auto& c : n->components())
        if (c->enabled() && c->keepsDrag()) return true;
    return false;
}

}  // namespace

RectF ScriptHand::visiblePart(const Node& node) const {
    const Scene* scene = runtime_.scene();
    const Vec2 screen = scene ? scene->screenSize() : Vec2{0, 0};
    RectF r = intersect(node.worldBounds(), {0, 0, screen.x, screen.y});
    for (const Node* p = node.parent(); p && !r.empty(); p = p->parent())
        if (p->clipChildren()) r = intersect(r, p->worldBounds());
    return r;
}

void ScriptHand::drag(Vec2 from, float dy) {
    using T = PointerEvent::Type;
    send_(T::Press, from);
    // A short drag first swings the other way, so that the finger travels far enough to scroll.
    if (std::fabs(dy) < MinDragPx) send_(T::Drag, {from.x, from.y + (dy < 0 ? -MinDragPx : MinDragPx)});
    for (int i = 1; i <= MovesPerDrag; ++i) send_(T::Drag, {from.x, from.y - dy * float(i) / MovesPerDrag});
    send_(T::Release, {from.x, from.y - dy});
}

void ScriptHand::scrollIntoView(Node& node) {
    std::vector<Node*> views;  // innermost first
    for (Node* p = node.parent(); p; p = p->parent())
        if (p->get<ScrollView>()) views.push_back(p);
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        Node* view = *it;
        ScrollView* sv = view->get<ScrollView>();
        for (int n = 0; n < MaxDrags; ++n) {
            const RectF port = visiblePart(*view);
            if (port.h < 4 * MinDragPx || port.w < 1) return;
            const RectF b = node.worldBounds();
            // How far the content has to move up (down when negative); a node taller than the
            // view shows its top.
            float dy = 0;
            if (b.y < port.y)
                dy = b.y - port.y;
            else if (b.y + b.h > port.y + port.h)
                dy = std::min(b.y + b.h - (port.y + port.h), b.y - port.y);
            if (std::fabs(dy) < 0.5f) break;
            // The finger stays inside the view: it starts near the edge it moves away from.
            const float reach = port.h * 0.75f - MinDragPx;
            dy = std::clamp(dy, -reach, reach);
            // The finger lands on the middle of the view, or beside what would not scroll (a slider).
            const float y = dy > 0 ? port.y + port.h - 2 * MinDragPx + 1 : port.y + 2 * MinDragPx - 1;
            Vec2 from{port.x + port.w / 2, y};
            for (float fx : {0.5f, 0.1f, 0.9f, 0.3f, 0.7f})
                if (!keepsDrag(runtime_.hitTest(from = {port.x + port.w * fx, y}))) break;
            // A finger on something outside the view (a window over it) would not scroll it.
            if (keepsDrag(runtime_.hitTest(from)) || !isAncestorOrSelf(view, runtime_.hitTest(from))) return;
            const float before = sv->scrollOffset();
            drag(from, dy);
            if (std::fabs(sv->scrollOffset() - before) < 0.5f) break;  // at its end
        }
    }
}

std::string ScriptHand::refusedAt(Node& node, const std::string& path, Vec2 at) const {
    // What takes a tap there must be the node, a part of it or what it is a part of.
    const Node* hit = runtime_.hitTest(at);
    if (hit && !isAncestorOrSelf(hit, &node) && !isAncestorOrSelf(&node, hit))
        return "'" + path + "' is covered by '" + hit->path() + "'";
    return "";
}

std::string ScriptHand::aimAtMiddle(Node& node, const std::string& path, Vec2& at) {
    if (!node.activeInHierarchy()) return "'" + path + "' is hidden";
    scrollIntoView(node);
    const RectF seen = visiblePart(node);
    if (seen.empty()) return "'" + path + "' is outside the screen";
    at = {seen.x + seen.w / 2, seen.y + seen.h / 2};
    return refusedAt(node, path, at);
}

std::string ScriptHand::tap(Node& node, const std::string& path) {
    Vec2 at;
    if (std::string why = aimAtMiddle(node, path, at); !why.empty()) return why;
    send_(PointerEvent::Type::Press, at);
    send_(PointerEvent::Type::Release, at);
    return "";
}

std::string ScriptHand::tapAt(Node& node, const std::string& path, float fx, float fy) {
    if (!node.activeInHierarchy()) return "'" + path + "' is hidden";
    scrollIntoView(node);
    const RectF b = node.worldBounds();
    const Vec2 at{b.x + b.w * fx, b.y + b.h * fy};
    const RectF seen = visiblePart(node);
    if (at.x < seen.x || at.y < seen.y || at.x > seen.x + seen.w || at.y > seen.y + seen.h)
        return "that point of '" + path + "' is not seen";
    if (std::string why = refusedAt(node, path, at); !why.empty()) return why;
    send_(PointerEvent::Type::Press, at);
    send_(PointerEvent::Type::Release, at);
    return "";
}

std::string ScriptHand::wheel(Node& node, const std::string& path, float notches) {
    Vec2 at;
    if (std::string why = aimAtMiddle(node, path, at); !why.empty()) return why;
    runtime_.wheel({at, notches});
    return "";
}

}  // namespace grove
