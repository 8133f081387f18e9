// The analog sweep steps only when a tip has moved far enough to see, at a rate that follows
// the hands' length on screen, and the hands stay where the time says.
#include <cmath>
#include <numbers>

#include "AppFixture.hpp"
#include "faces/Clock.hpp"
#include "screen/UIManager.hpp"
#include "settings/ModelManager.hpp"

namespace grove::test {
namespace {

constexpr float PerDegree = std::numbers::pi_v<float> / 180;

TEST(Sweep, StepsAsTheTipMovesAPixelOrSoAndTheHandsFollowTheTime) {
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{640, 480}, std::pair{1080, 2340}, std::pair{3840, 2160}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        App app;
        app.width = w;
        app.height = h;
        app.setTime(2026, 12, 22, 10, 10, 30, 500);
        app.start();
        app.scene().findComponent<ModelManager>("ModelManager")->ClockStyleId = 3;
        app.scene().findComponent<UIManager>("UIManager")->intUI();
        app.frames(2);
        Node* second = app.node("SimpleClockWin/SecondHand");
        Node* minute = app.node("SimpleClockWin/MinHand");
        const float reach = Clock::reach(second);
        ASSERT_GT(reach, 50.0f);
        const float tipSpeed = 6 * PerDegree * reach;  // pixels a second
        const float perFrame = tipSpeed / 60;          // what the tip travels between two test frames
        const float stepPx = Clock::secondStep(tipSpeed);  // TipStep, or more where 30 steps a second would not keep up

        int steps = 0, minuteSteps = 0;
        float last = second->worldRotation(), lastMinute = minute->worldRotation();
        for (int f = 0; f < 120; ++f) {  // two seconds
            app.frame();
            const DateTime now = app.clock.now();
            const Clock::Angles a = Clock::anglesAt(now.hour(), now.minute(), now.second(), now.millisecond());
            // Where the time says, within the step.
            const float lagS = std::fabs(std::remainder(-second->worldRotation() - a.second, 360.0f)) * PerDegree * reach;
            EXPECT_LE(lagS, stepPx + 0.01f) << "frame " << f;
            const float lagM = std::fabs(std::remainder(-minute->worldRotation() - a.minute, 360.0f)) * PerDegree *
                               Clock::reach(minute);
            EXPECT_LE(lagM, Clock::TipStep + 0.01f) << "frame " << f;
            if (minute->worldRotation() != lastMinute) ++minuteSteps, lastMinute = minute->worldRotation();
            const float step = std::fabs(std::remainder(second->worldRotation() - last, 360.0f)) * PerDegree * reach;
            if (step > 0) {
                ++steps;
                EXPECT_LE(step, stepPx + perFrame + 0.01f) << "frame " << f;
                last = second->worldRotation();
            }
        }
        // No more steps than the tip's travel needs: two seconds of it, a step at a time, and never
        // more than 30 a second.
        const float needed = 2 * tipSpeed / stepPx;
        EXPECT_LE(needed, 2 * Clock::SweepRate + 0.01);
        EXPECT_LE(steps, int(needed) + 1);
        EXPECT_GE(steps, int(needed * 2 / 3));
        EXPECT_LT(steps, 120) << "not every frame";
        // The minute hand's tip crawls: it steps on its own, far less often than the second hand.
        const float minuteNeeded = 2 * (6 * PerDegree * Clock::reach(minute) / 60) / Clock::TipStep;
        EXPECT_LE(minuteSteps, int(minuteNeeded) + 1);
        // Between steps the loop may sleep until the next one is due.
        EXPECT_GT(app.rt->idleDelay(), 0.0);
        EXPECT_LE(app.rt->idleDelay(), stepPx / tipSpeed + 1e-3);
    }
}

TEST(Sweep, AClockSetBackOrOnMovesTheHandsAtOnce) {
    App app;
    app.setTime(2026, 12, 22, 10, 10, 30, 500);
    app.start();
    app.scene().findComponent<ModelManager>("ModelManager")->ClockStyleId = 3;
    app.scene().findComponent<UIManager>("UIManager")->intUI();
    app.frames(2);
    for (int minutes : {-1, 60, 1}) {
        SCOPED_TRACE(minutes);
        app.clock.set(app.clock.now().addMinutes(minutes));
        app.frame();
        const DateTime now = app.clock.now();
        const Clock::Angles a = Clock::anglesAt(now.hour(), now.minute(), now.second(), now.millisecond());
        // Each hand within a step of its tip from where the time says.
        for (auto [name, angle] : {std::pair{"SimpleClockWin/MinHand", a.minute}, std::pair{"SimpleClockWin/HourHand", a.hour}}) {
            Node* hand = app.node(name);
            const float lag = std::fabs(std::remainder(-hand->worldRotation() - angle, 360.0f)) * PerDegree * Clock::reach(hand);
            EXPECT_LE(lag, Clock::TipStep + 0.01f) << name;
        }
    }
}

}  // namespace
}  // namespace grove::test
