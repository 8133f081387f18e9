/*
 * Checks the analog hand angles as plain arithmetic, then the analog and digital faces in a
 * running app. The app tests take one path: set the time or screen size, start, write ClockStyleId
 * straight into the settings, call intUI so the scene takes it up, and run a frame before reading
 * nodes. Styles 2, 3 and 4 bring up SimpleNumWin, SimpleClockWin and SimpleClock2Win.
 */
#include <cmath>

#include "AppFixture.hpp"
#include "faces/Clock.hpp"
#include "screen/UIManager.hpp"
#include "settings/ModelManager.hpp"

namespace grove::test {
namespace {

struct AngleCase {
    int h, m, s, ms;
    float hour, minute, second;
};

TEST(AnalogFace, HandAngles) {
    // Smaller units carry into the slower hands. At 10:10:30.5 the second hand is at 30.5 * 6 =
    // 183, the minute hand at 10 * 6 + 30.5 * 0.1 = 63.05 and the hour hand at 10 * 30 + 10 * 0.5
    // + 30.5 / 120 = 305.254.
    const AngleCase cases[] = {
        {15, 30, 0, 0, 105, 180, 0},
        {0, 0, 0, 0, 0, 0, 0},
        {12, 0, 0, 0, 360, 0, 0},
        {10, 10, 30, 500, 305.25417f, 63.05f, 183},
        {23, 59, 59, 999, 359.99999f, 359.9999f, 359.994f},
        {13, 0, 0, 0, 30, 0, 0},
    };
    for (const auto& c : cases) {
        const Clock::Angles a = Clock::anglesAt(c.h, c.m, c.s, c.ms);
        // 360 degrees is 12 o'clock as well as 0.
        EXPECT_NEAR(std::fmod(a.hour, 360.0f), std::fmod(c.hour, 360.0f), 1e-3) << c.h << ":" << c.m;
        EXPECT_NEAR(a.minute, c.minute, 1e-3) << c.h << ":" << c.m;
        EXPECT_NEAR(a.second, c.second, 1e-3) << c.h << ":" << c.m;
    }
}

TEST(AnalogFace, HandsTurnClockwiseAndSweepWithinTheSecond) {
    App app;
    app.setTime(2026, 12, 22, 15, 30, 0);
    app.start();
    app.scene().findComponent<ModelManager>("ModelManager")->ClockStyleId = 3;
    app.scene().findComponent<UIManager>("UIManager")->intUI();
    app.frame();
    Node* second = app.node("SimpleClockWin/SecondHand");
    Node* hour = app.node("SimpleClockWin/HourHand");
    EXPECT_NEAR(hour->worldRotation(), -105.0f, 0.01f);
    const float before = second->worldRotation();
    app.frames(15);  // a quarter second later
    // At 6 degrees a second a quarter second is 1.5, negative because clockwise; a hand that steps
    // would give 0 or -6.
    EXPECT_NEAR(second->worldRotation() - before, -1.5f, 0.15f) << "no snapping to whole seconds";
    // While the analog face shows, the runtime keeps frames coming for the sweep.
    EXPECT_LT(app.rt->idleDelay(), 0.05);
}

struct ScaleCase {
    int w, h;
    float scale;
};

TEST(AnalogFace, DialScaleFollowsTheScreenShapeOnce) {
    // A landscape screen is scaled by 2.16 over its aspect: 1920x1080 gives 2.16 / 1.778 = 1.215,
    // and 2160x1000 gives exactly 1. The portrait and square cases stay at 1.
    const ScaleCase cases[] = {{1920, 1080, 2.16f / (1920.0f / 1080.0f)}, {2160, 1000, 1.0f}, {1080, 2340, 1.0f},
                               {1000, 1000, 1.0f}};
    for (const auto& c : cases) {
        App app;
        app.width = c.w;
        app.height = c.h;
        app.start();
        app.scene().findComponent<ModelManager>("ModelManager")->ClockStyleId = 4;
        app.scene().findComponent<UIManager>("UIManager")->intUI();
        app.frame();
        Node* dial = app.node("SimpleClock2Win/Dial");
        EXPECT_NEAR(dial->scale().x, c.scale, 1e-4) << c.w << "x" << c.h;
        EXPECT_NEAR(dial->scale().y, c.scale, 1e-4) << c.w << "x" << c.h;
        // The dial stays on the screen.
        const RectF b = dial->worldBounds();
        EXPECT_GE(b.y, 0) << c.w << "x" << c.h;
        EXPECT_LE(b.y + b.h, float(c.h)) << c.w << "x" << c.h;
    }
}

TEST(DigitalFace, ShowsTwentyFourHourTimeEvenInTheTwelveHourDisplay) {
    App app;
    app.setTime(2026, 12, 22, 21, 5, 0);
    app.start();
    ModelManager& m = *app.scene().findComponent<ModelManager>("ModelManager");
    m.ClockStyleId = 2;
    // With the 12-hour setting the hour must still read 21, not 9.
    m.Time24Mode = 0;
    app.scene().findComponent<UIManager>("UIManager")->intUI();
    app.frame();
    EXPECT_EQ(app.textOf("SimpleNumWin/Hour"), "21");
    EXPECT_EQ(app.textOf("SimpleNumWin/Min"), "05");
    app.seconds(60);
    EXPECT_EQ(app.textOf("SimpleNumWin/Min"), "06");
}

}  // namespace
}  // namespace grove::test
