#pragma once
// An analog face: three hands that sweep continuously, and a dial fitted to wide screens once,
// when the face first starts.
#include "engine/Component.hpp"

namespace grove {

class Node;

class Clock : public Component {
public:
    Node* HourHand = nullptr;
    Node* MinHand = nullptr;
    Node* SecondHand = nullptr;
    int i = 0;

    // Frames a second while the face is shown: enough for a smooth sweep, frugal with power.
    static constexpr double SweepRate = 30.0;

    void start() override;
    void update() override;
    void AdaptationScreen();
    void SecondHandControl();

    // Hand angles in degrees clockwise from 12 o'clock.
    struct Angles {
        float hour, minute, second;
    };
    static Angles anglesAt(int hour, int minute, int second, int millisecond);
};

}  // namespace grove
