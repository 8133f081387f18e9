// The clock under a window that covers the whole screen: it neither flips nor animates, and the
// frame the window starts to leave shows the present, with no flips through what it missed.
#include "AppFixture.hpp"
#include "engine/AnimationPlayer.hpp"
#include "faces/timeManager.hpp"
#include "screen/UIManager.hpp"

namespace grove::test {
namespace {

UIManager& ui(App& app) { return *app.scene().findComponent<UIManager>("UIManager"); }

// All four halves of a card, "upUp upDown downUp downDown".
std::string card(App& app, const std::string& prefix, const std::string& suffix = "") {
    std::string out;
    for (const char* h : {"UpUpText", "UpDownText", "DownUpText", "DownDownText"})
        out += (out.empty() ? "" : " ") + app.textOf("HMSWin/" + prefix + h + suffix);
    return out;
}

std::string four(const std::string& v) { return v + " " + v + " " + v + " " + v; }

TEST(CoveredFace, UnderAWindowNothingFlipsAndClosingShowsThePresentAtOnce) {
    for (void (UIManager::*open)() : {&UIManager::OpenTreeWin, &UIManager::OpenSettingWin}) {
        App app;
        app.setTime(2026, 12, 22, 21, 6, 10);
        app.start();
        app.frames(2);
        timeManager& f = *app.scene().findComponent<timeManager>("HMSWin");
        (ui(app).*open)();
        app.seconds(0.6);  // the slide has ended: the window covers the screen
        ASSERT_EQ(app.rt->cover(), ui(app).TreeWin->activeSelf() ? ui(app).TreeWin : ui(app).SettingWin);
        const std::string seconds = card(app, "Second", "2"), minutes = card(app, "Minute");
        const double flip = f.SecondChangeAnim->normalizedTime();
        app.seconds(4);
        EXPECT_EQ(card(app, "Second", "2"), seconds) << "no flip while covered";
        EXPECT_EQ(f.SecondChangeAnim->normalizedTime(), flip) << "nor a running one going on";
        // Minutes pass under the window (a long look at the tree).
        app.clock.set(DateTime::fromParts(2026, 12, 22, 21, 9, 47, 300));
        app.seconds(1);
        EXPECT_EQ(card(app, "Minute"), minutes);

        if (ui(app).TreeWin->activeSelf())
            ui(app).CloseTreeWin();
        else
            ui(app).CloseSettingWin();
        app.frames(2);  // the slide's first step moves the window off the screen's edge
        ASSERT_EQ(app.rt->cover(), nullptr);
        const DateTime now = app.clock.now();
        ASSERT_EQ(now.second(), 48);
        EXPECT_EQ(card(app, "Hour"), four("21"));
        EXPECT_EQ(card(app, "Minute"), four("09"));
        EXPECT_EQ(card(app, "Second"), four("4"));
        EXPECT_EQ(card(app, "Second", "2"), four("8"));
        EXPECT_EQ(f.second, 48);
        for (AnimationPlayer* p : {f.HourChangeAnim, f.MinuteChangeAnim, f.SecondChangeAnim})
            EXPECT_GE(p->normalizedTime(), 1.0f) << "no flip replays what was missed";

        // From there on the face flips as ever: the next second, one flip to it.
        app.seconds(1);
        EXPECT_EQ(f.second, 49);
        EXPECT_EQ(f.SecondChangeAnim->state(), "flip");
        EXPECT_EQ(card(app, "Minute"), four("09"));
    }
}

}  // namespace
}  // namespace grove::test
