/*
 * Turns pointer events into swipe actions. A press sets the reference point, drags gather time and
 * are measured against that point, and a release forgets the remembered direction, so the next
 * swipe may repeat it. The base class measures and decides, while subclasses step in through its
 * virtual hooks. TouchManager needs start() to have found the UIManager before the first drag.
 */
#include "screen/SwipeDetector.hpp"

#include <cstdio>
#include <stdexcept>

#include "engine/Scene.hpp"
#include "screen/UIManager.hpp"

namespace grove {

namespace {
std::string number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
}
}  // namespace

void SwipeDetector::onGUI(const PointerEvent& e) {
    switch (e.type) {
    case PointerEvent::Type::Press:
        touchFirst = e.position;
        onTouchStart(e.position);
        return;
    case PointerEvent::Type::Release: currentVector = slideVector::nullVector; return;
    case PointerEvent::Type::Drag: break;
    }
    if (!dragAllowed()) return;
    touchSecond = e.position;
    timer += scene()->deltaTime();
    if (!(timer > offsetTime)) return;
    const float x = touchFirst.x - touchSecond.x;
    const float y = touchFirst.y - touchSecond.y;
    const float D = SlidingDistance;
    onEvaluate(x, y);

    const char* word = nullptr;
    slideVector v = slideVector::nullVector;
    // x is positive when the pointer's x has fallen since the reference point. With D = 80, x =
    // 100 and y = 0 pass both tests here (100 > 80 and 0 > -180), while x = 50 and y = 0 pass none
    // of the four pairs.
    if (x > y + D && y > -x - D) {
        word = "right";
        v = slideVector::left;
    } else if (y > x + D && y < -x - D) {
        word = "left";
        v = slideVector::right;
    } else if (y > x + D && y - D > -x) {
        word = "up";
        v = slideVector::up;
    } else if (x > y + D && y < -x - D) {
        word = "Down";
        v = slideVector::down;
    }
    if (!word) {
        touchFirst = touchSecond;
        timer = 0;
        return;
    }
    // A direction that repeats the remembered one is the same swipe going on: it neither acts
    // again nor moves the reference point, so one long drag toggles the button bar once.
    if (currentVector == v) return;
    act(v);
    services().log->info(word);
    currentVector = v;
    touchFirst = touchSecond;
    timer = 0;
}

void TouchManager::start() { uiManager = scene()->findComponent<UIManager>("UIManager"); }

bool TouchManager::dragAllowed() {
    if (!uiManager) throw std::runtime_error("TouchManager has no UIManager");
    if (uiManager->WinOpenCheck()) {
        services().log->info("touchManager return");
        return false;
    }
    return true;
}

// The pointer is used unchecked because onGUI asks dragAllowed first, which throws when it is
// null. A right swipe has no action.
void TouchManager::act(slideVector v) {
    switch (v) {
    case slideVector::left: uiManager->PlayOpenWinMoveAnim(uiManager->TreeWin); break;
    case slideVector::up: uiManager->PlayOpenWinMoveAnim(uiManager->SettingWin); break;
    case slideVector::down: uiManager->showUIBtnClick(); break;
    default: break;
    }
}

void NewBehaviourScript::onTouchStart(Vec2 p) {
    services().log->info("touchFirst:   (" + number(p.x) + ", " + number(p.y) + ")");
}

void NewBehaviourScript::onEvaluate(float x, float y) {
    services().log->info("x:   " + number(x));
    services().log->info("y:   " + number(y));
}

}  // namespace grove
