#include "faces/Clock.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "engine/Node.hpp"
#include "engine/Scene.hpp"

namespace grove {

void Clock::start() {
    AdaptationScreen();
    SecondHandControl();
}

void Clock::update() {
    if (!HourHand || !MinHand || !SecondHand) throw std::runtime_error("an analog-face hand is not assigned");
    const DateTime now = services().clock->now();
    const Angles a = anglesAt(now.hour(), now.minute(), now.second(), now.millisecond());
    constexpr float perDegree = std::numbers::pi_v<float> / 180;
    // How far a tip has gone, in pixels, since the hands were last set.
    auto moved = [&](float was, float is, const Node* hand) {
        return std::fabs(std::remainder(is - was, 360.0f)) * perDegree * reach(hand);
    };
    const float tipSpeed = 6 * perDegree * reach(SecondHand);  // pixels a second: 6 degrees a second
    if (tipSpeed <= 0) {  // no size on screen to go by
        setHands(a);
        scene()->requestFrame(1.0 / SweepRate);
        return;
    }
    // Each hand steps on its own once its tip has moved TipStep: the minute and hour hands' tips
    // crawl, so most steps turn the second hand alone and only its strip is drawn again.
    if (!set_) {
        setHands(a);
    } else {
        if (moved(shown_.hour, a.hour, HourHand) >= TipStep) setHand(HourHand, shown_.hour, a.hour);
        if (moved(shown_.minute, a.minute, MinHand) >= TipStep) setHand(MinHand, shown_.minute, a.minute);
        if (moved(shown_.second, a.second, SecondHand) >= secondStep(tipSpeed))
            setHand(SecondHand, shown_.second, a.second);
    }
    const float gone = moved(shown_.second, a.second, SecondHand);
    scene()->requestFrame(std::max(0.0, double(secondStep(tipSpeed) - gone) / tipSpeed));
}

void Clock::setHand(Node* hand, float& shown, float angle) {
    hand->setWorldRotation(-angle);
    shown = angle;
}

float Clock::reach(const Node* hand) {
    const Vec2 s = hand->size();
    const Affine w = hand->worldTransform();
    const Vec2 p = hand->pivot();
    const Vec2 pivot = w.apply({p.x * s.x, p.y * s.y});
    // The ends of the hand's long middle line (the hand points along its height).
    const Vec2 top = w.apply({s.x / 2, 0}), bottom = w.apply({s.x / 2, s.y});
    auto dist = [&](Vec2 q) { return std::hypot(q.x - pivot.x, q.y - pivot.y); };
    return std::max(dist(top), dist(bottom));
}

void Clock::setHands(const Angles& a) {
    SecondHand->setWorldRotation(-a.second);
    MinHand->setWorldRotation(-a.minute);
    HourHand->setWorldRotation(-a.hour);
    shown_ = a;
    set_ = true;
}

void Clock::AdaptationScreen() {
    const float ratio = float(services().device->screenWidth()) / float(services().device->screenHeight());
    if (ratio > 1) {
        const float s = 2.16f / ratio;
        node()->setScale(s, s);
    }
}

Clock::Angles Clock::anglesAt(int hour, int minute, int second, int millisecond) {
    const int dialHour = hour > 12 ? hour - 12 : hour;
    const float frac = float(millisecond) / 1000.0f;
    Angles a;
    a.second = float(second) * 6 + frac * 6;
    a.minute = float(minute) * 6 + (float(second) / 60) * 6 + (frac / 60) * 6;
    a.hour = float(dialHour) * 30 + (float(minute) / 60) * 30 + (float(second) / 60 / 60) * 30 + (frac / 60 / 60) * 30;
    return a;
}

void Clock::SecondHandControl() {
    if (!HourHand || !MinHand || !SecondHand) throw std::runtime_error("an analog-face hand is not assigned");
    const DateTime now = services().clock->now();
    setHands(anglesAt(now.hour(), now.minute(), now.second(), now.millisecond()));
}

}  // namespace grove
