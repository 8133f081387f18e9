/*
 * Rescales the node only when the screen size changes, taking the smallest of the window scale and
 * the design's fits.
 */
#include "app/scenes/FitToScreen.hpp"

#include <algorithm>

#include "app/scenes/WindowLayout.hpp"
#include "engine/Scene.hpp"

namespace grove {

void FitToScreen::fit() {
    const Vec2 screen = scene()->screenSize();
    if (screen == screen_) return;
    screen_ = screen;
    float s = WindowLayout::scaleFor(screen);
    if (design_.x > 0) s = std::min(s, (screen.x - 2 * Margin) / design_.x);
    if (design_.y > 0) s = std::min(s, (screen.y - 2 * Margin) / design_.y);
    // A 40-pixel side minus both margins is -8; the floor keeps the scale positive.
    s = std::max(s, 0.1f);
    node()->setScale(s, s);
}

}  // namespace grove
