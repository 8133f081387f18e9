#pragma once
#include <algorithm>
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

    // The most a hand's tip moves on screen from one drawn step to the next, in pixels: an
    // antialiased hand stepping this far reads as a smooth sweep. The step rate follows from
    // the hands' length on screen; between steps nothing is drawn and the loop sleeps.
    static constexpr float TipStep = 1.5f;
    // The second hand's tip, the one that moves, steps 2 px: about 24 steps a second on a
    // full-HD dial, as even to the eye as a film, for a fifth fewer frames than 1.5 px.
    static constexpr float SecondTipStep = 2.0f;
    // Steps a second when the hands have no size on screen to go by, and the most there are: on
    // a large screen the second hand's tip then steps a little further than SecondTipStep.
    static constexpr double SweepRate = 30.0;
    // How far the second hand's tip goes from one step to the next, for its speed in pixels a second.
    static float secondStep(float tipSpeed) { return std::max(SecondTipStep, float(tipSpeed / SweepRate)); }

    void start() override;
    // Sets each hand from the clock once its tip has moved TipStep since it was last set, and
    // asks for the frame at which the second hand's will have.
    void update() override;
    // Unseen under a window; its next update shows the present.
    bool restsUnderCover() const override { return true; }
    void AdaptationScreen();
    void SecondHandControl();

    // Hand angles in degrees clockwise from 12 o'clock.
    struct Angles {
        float hour, minute, second;
    };
    static Angles anglesAt(int hour, int minute, int second, int millisecond);
    // Pixels on screen from a hand's pivot to the far end of its rectangle: the longest its
    // tip can be, whatever the picture inside.
    static float reach(const Node* hand);

private:
    void setHands(const Angles& a);
    static void setHand(Node* hand, float& shown, float angle);
    Angles shown_{};
    bool set_ = false;  // shown_ holds what the hands were last set to
};

}  // namespace grove
