#pragma once
// Reads a drag on the bare main screen as a swipe in one of four directions. Every 0.1 s of
// gathered drag time the movement since the reference point is classified; a decision (or none)
// moves the reference point on, except when the direction repeats the remembered one, which
// also does not act again.
#include "engine/Component.hpp"
#include "engine/Geometry.hpp"

namespace grove {

class UIManager;

class SwipeDetector : public Component {
public:
    enum class slideVector { nullVector = 0, up = 1, down = 2, left = 3, right = 4 };

    Vec2 touchFirst{0, 0};
    Vec2 touchSecond{0, 0};
    slideVector currentVector = slideVector::nullVector;
    float timer = 0;
    float offsetTime = 0.1f;
    float SlidingDistance = 80;

    void onGUI(const PointerEvent& e) override;

protected:
    // False stops the drag before anything changes (a window is open).
    virtual bool dragAllowed() { return true; }
    // Where a drag starts (a press), for the detectors that log it.
    virtual void onTouchStart(Vec2) {}
    virtual void onEvaluate(float, float) {}
    // The action of a detected direction.
    virtual void act(slideVector) {}
};

// The detector of the main screen, with its actions: left opens the tree window, up the
// settings window, down toggles the button bar.
class TouchManager : public SwipeDetector {
public:
    UIManager* uiManager = nullptr;
    void start() override;

protected:
    bool dragAllowed() override;
    void act(slideVector v) override;
};

// The same detector without actions.
class MouseMove : public SwipeDetector {};

// The same detector without actions, logging what it measures.
class NewBehaviourScript : public SwipeDetector {
protected:
    void onTouchStart(Vec2 p) override;
    void onEvaluate(float x, float y) override;
};

}  // namespace grove
