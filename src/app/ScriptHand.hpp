#pragma once
// The script driver's finger: it touches the screen as a person would. A node inside a scroll
// view is first dragged into view; a tap lands on the middle of the part of the node that can be
// seen, and only when the node is shown, on the screen and not covered by another pointer target.
#include <functional>
#include <string>

#include "engine/Geometry.hpp"
#include "engine/Input.hpp"

namespace grove {

class Node;
class Runtime;

class ScriptHand {
public:
    // Sends one pointer event and runs one frame.
    using Send = std::function<void(PointerEvent::Type, Vec2)>;
    ScriptHand(Runtime& runtime, Send send) : runtime_(runtime), send_(std::move(send)) {}

    // Taps the node; "" when it was tapped, otherwise why a person could not tap it (nothing was
    // tapped then, though scroll views may have moved).
    std::string tap(Node& node, const std::string& path);
    // Taps at (fx, fy) of the node's rectangle (0..1 each: 0.8 0.5 is four fifths along, at the
    // middle), once it is scrolled into view; that point must be seen and not covered.
    std::string tapAt(Node& node, const std::string& path, float fx, float fy);
    // Turns the wheel `notches` over the middle of the seen part of the node, under the same checks.
    std::string wheel(Node& node, const std::string& path, float notches);

    // The part of the node's screen bounds inside the screen and inside every clipping ancestor;
    // empty when none of it can be seen.
    RectF visiblePart(const Node& node) const;

private:
    // Drags each scroll view that holds the node (outermost first) until the node is inside it.
    void scrollIntoView(Node& node);
    void drag(Vec2 from, float dy);
    // Why a person could not reach the node at `at`; "" when they could.
    std::string refusedAt(Node& node, const std::string& path, Vec2 at) const;
    // Brings the node into view and finds the middle of its seen part, where a tap or the wheel
    // goes; "" with `at` set, or why a person could not reach it there.
    std::string aimAtMiddle(Node& node, const std::string& path, Vec2& at);

    Runtime& runtime_;
    Send send_;
};

}  // namespace grove
