#include "faces/Clock.hpp"

#include <stdexcept>

#include "engine/Node.hpp"
#include "engine/Scene.hpp"

namespace grove {

void Clock::start() {
    AdaptationScreen();
    SecondHandControl();
}

void Clock::update() {
    SecondHandControl();
    scene()->requestFrame(1.0 / SweepRate);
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
    const Angles a = anglesAt(now.hour(), now.minute(), now.second(), now.millisecond());
    SecondHand->setWorldRotation(-a.second);
    MinHand->setWorldRotation(-a.minute);
    HourHand->setWorldRotation(-a.hour);
}

}  // namespace grove
