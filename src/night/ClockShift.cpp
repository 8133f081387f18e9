#include "night/ClockShift.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Image.hpp"
#include "engine/Label.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "night/NightMode.hpp"
#include "platform/Services.hpp"

namespace grove {

namespace {

// The tour's corners, as fractions of the reach each way: wide apart, so that every pixel of
// the digits' edges spends time off its usual place.
constexpr Vec2 kTour[] = {{1, 0.5f}, {-0.5f, 1}, {-1, -0.5f}, {0.5f, -1}, {1, 1}, {-1, 1}, {-1, -1}, {1, -1}};

void unite(RectF& u, const RectF& r) {
    if (r.empty()) return;
    if (u.empty()) {
        u = r;
        return;
    }
    const float x0 = std::min(u.x, r.x), y0 = std::min(u.y, r.y);
    const float x1 = std::max(u.x + u.w, r.x + r.w), y1 = std::max(u.y + u.h, r.y + r.h);
    u = {x0, y0, x1 - x0, y1 - y0};
}

// What is drawn of a group: its shown pictures and texts.
void drawn(const Node* n, RectF& u) {
    if (!n->activeSelf()) return;
    if (n->get<Image>() || n->get<Label>()) unite(u, n->worldBounds());
    for (const Node* c : n->children()) drawn(c, u);
}

}  // namespace

RectF ClockShift::room() const {
    const Vec2 screen = scene()->screenSize();
    RectF b{};
    if (Clock) drawn(Clock, b);
    if (b.empty()) return {0, 0, 0, 0};
    b.x -= shift_.x;
    b.y -= shift_.y;
    float bottom = screen.y;
    if (ButtonBar && ButtonBar->activeInHierarchy()) {
        RectF bar{};
        drawn(ButtonBar, bar);
        // Only a bar beside or below the clock limits it: one that sits under the clock's row.
        if (!bar.empty() && bar.x < b.x + b.w && bar.x + bar.w > b.x && bar.y >= b.y + b.h) bottom = bar.y;
    }
    const float reach = Share * std::min(screen.x, screen.y);
    const float left = std::clamp(b.x, 0.0f, reach), right = std::clamp(screen.x - (b.x + b.w), 0.0f, reach);
    const float up = std::clamp(b.y, 0.0f, reach), down = std::clamp(bottom - (b.y + b.h), 0.0f, reach);
    return {-left, -up, left + right, up + down};
}

void ClockShift::update() {
    if (!night || !Clock) return;
    if (night->settings.BurnInShift != 1) {
        if (shift_.x != 0 || shift_.y != 0) {
            shift_ = {0, 0};
            apply();
        }
        lastMinute_ = -1;
        return;
    }
    const long long minute = services().clock->now().milliseconds() / 60000;
    const bool fading = night->level() > 0 && night->level() < 1;
    // The moments when the picture changes anyway: the minute turns (and the face flips), or a
    // night fade is under way.
    const bool moment = (lastMinute_ >= 0 && minute != lastMinute_) || fading;
    lastMinute_ = minute;
    // The room changes when the faces are placed afresh (a new screen size, the areas below the
    // clock shown or hidden) or the bar comes back: the clock goes back inside it at once, a
    // frame after the change at most, together with the change itself.
    if (shift_.x != 0 || shift_.y != 0) {
        const RectF r = room();
        const Vec2 in{std::clamp(shift_.x, r.x, r.x + r.w), std::clamp(shift_.y, r.y, r.y + r.h)};
        if (in != shift_) {
            shift_ = in;
            apply();
        }
    }
    if (moment && minute != movedMinute_) {
        movedMinute_ = minute;
        move();
    }
}

void ClockShift::move() {
    const RectF r = room();
    auto clampTo = [&](Vec2 v) {
        return Vec2{std::clamp(v.x, r.x, r.x + r.w), std::clamp(v.y, r.y, r.y + r.h)};
    };
    const Vec2 reachOf{std::max(-r.x, r.x + r.w), std::max(-r.y, r.y + r.h)};
    if (std::abs(target_.x - shift_.x) < 0.5f && std::abs(target_.y - shift_.y) < 0.5f) {
        const Vec2 t = kTour[size_t(tour_++) % std::size(kTour)];
        target_ = clampTo({t.x * reachOf.x, t.y * reachOf.y});
    }
    target_ = clampTo(target_);
    auto toward = [](float from, float to) { return from + std::clamp(to - from, -Step, Step); };
    shift_ = clampTo({std::round(toward(shift_.x, target_.x)), std::round(toward(shift_.y, target_.y))});
    apply();
}

void ClockShift::apply() { Clock->setOffsets(shift_.x, shift_.y, shift_.x, shift_.y); }

}  // namespace grove
