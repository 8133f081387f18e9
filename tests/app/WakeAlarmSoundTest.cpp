// The ringing wake-up alarm's sound on the virtual clock: its loop on the alarm stream, the rise
// of its gain, the background's duck, and how each answer to the ring ends it; and its window
// in the window stack (above the others, Escape snoozes).
#include <cmath>
#include <functional>

#include "AppFixture.hpp"
#include "alarms/WakeAlarmClock.hpp"
#include "screen/UIManager.hpp"
#include "sound/AudioManager.hpp"

namespace grove::test {
namespace {

constexpr const char* kFile = "WakeAlarms.json";

WakeAlarmClock& wake(App& app) { return *app.get<WakeAlarmClock>("WakeAlarms"); }
AudioManager& sound(App& app) { return *app.get<AudioManager>("AudioManager"); }
UIManager& ui(App& app) { return *app.get<UIManager>("UIManager"); }

// An alarm at 07:00 with sound 3 and a two-minute snooze, started two seconds before it rings
// (one-shots sound for their clip's length on the virtual clock).
void startBeforeSeven(App& app) {
    app.files.files[kFile] = R"({"alarms": [{"id": 1, "time": "07:00", "sound": 3, "snooze": 2}]})";
    app.audio.clock = &app.clock;
    app.setTime(2026, 12, 22, 6, 59, 58);
    app.start();
    app.seconds(2);
    ASSERT_EQ(wake(app).ringing().state(), AlarmRinging::State::Ringing);
}

void press(App& app, Key k) {
    app.rt->key(k);
    app.frame();
}

TEST(WakeAlarmSound, ItsGainRisesFromATenthOfTheAlarmVolumeToAllOfItOver30sAndAfreshAfterASnooze) {
    App app;
    app.prefs.setInt("AlarmVolume", 80);
    startBeforeSeven(app);
    ASSERT_NE(app.audio.alarmLoop(), nullptr);
    EXPECT_EQ(app.audio.alarmLoop()->name, "alarm 3");
    // What the stream was given on each frame of the rise, then after it.
    std::vector<double> gains{app.audio.alarmGain()};
    for (int f = 0; f < 40 * 60; ++f) {
        app.frame();
        gains.push_back(app.audio.alarmGain());
    }
    const struct {
        int frame;
        double gain;
    } at[] = {{0, 0.08}, {15 * 60, 0.08 + 0.72 * 0.5}, {30 * 60, 0.80}, {40 * 60, 0.80}};
    for (const auto& p : at) EXPECT_NEAR(gains[size_t(p.frame)], p.gain, 0.003) << "frame " << p.frame;
    for (size_t i = 1; i < gains.size(); ++i)
        ASSERT_GE(gains[i], gains[i - 1]) << "never falls back, frame " << i;

    app.tap("WakeRingWin/Column/SnoozeBtn");
    EXPECT_FALSE(app.audio.alarmLoopPlaying());
    app.seconds(120);
    ASSERT_EQ(wake(app).ringing().state(), AlarmRinging::State::Ringing);
    ASSERT_TRUE(app.audio.alarmLoopPlaying());
    EXPECT_NEAR(app.audio.alarmGain(), 0.08, 0.003) << "rings again from a tenth";
    // The new level of the alarm volume takes part in the rise at once.
    sound(app).SetAlarmVolume(40);
    EXPECT_NEAR(app.audio.alarmGain(), 0.04, 0.003);
}

// However the ring ends, its loop ends with it at once, and not before: one-shots (the focus
// period's alarm, previews) sound beside it without cutting it.
TEST(WakeAlarmSound, TheLoopLastsWhileItRingsAndEndsWithSnoozeStopEscapeOrTheTimeOut) {
    const struct {
        const char* how;
        std::function<void(App&)> end;
        AlarmRinging::State after;
    } cases[] = {
        {"snooze button", [](App& a) { a.tap("WakeRingWin/Column/SnoozeBtn"); }, AlarmRinging::State::Snoozed},
        {"stop button", [](App& a) { a.tap("WakeRingWin/Column/StopBtn"); }, AlarmRinging::State::Idle},
        {"Space", [](App& a) { press(a, Key::Space); }, AlarmRinging::State::Snoozed},
        {"Return", [](App& a) { press(a, Key::Return); }, AlarmRinging::State::Idle},
        {"Escape", [](App& a) { press(a, Key::Escape); }, AlarmRinging::State::Snoozed},
        {"time-out", [](App& a) { a.seconds(600 - 45 + 0.1); }, AlarmRinging::State::Idle},
    };
    for (const auto& c : cases) {
        App app;
        startBeforeSeven(app);
        sound(app).PlayAlamAudio();
        sound(app).TryPlayAlarmAudio(7);
        app.seconds(45);
        EXPECT_TRUE(app.audio.alarmLoopPlaying()) << c.how;
        EXPECT_EQ(app.audio.alarmLoop()->name, "alarm 3") << c.how;
        app.audio.takeNew();
        c.end(app);
        EXPECT_EQ(wake(app).ringing().state(), c.after) << c.how;
        EXPECT_FALSE(app.audio.alarmLoopPlaying()) << c.how;
        EXPECT_EQ(app.audio.takeNew(), std::vector<std::string>{"alarm 3 loop stop"}) << c.how;
    }
}

double db(double gain) { return 20.0 * std::log10(gain); }

TEST(WakeAlarmSound, TheBackgroundIsDucked12DbWhileItRingsAndComesBackOver2s) {
    App app;
    app.prefs.setInt("BgmVolume", 50);
    app.files.files[kFile] = R"({"alarms": [{"id": 1, "time": "07:00", "sound": 3}]})";
    app.setTime(2026, 12, 22, 6, 59, 58);
    app.start();
    sound(app).TryPlayBgm(5);
    app.seconds(2);
    ASSERT_EQ(wake(app).ringing().state(), AlarmRinging::State::Ringing);
    EXPECT_NEAR(db(app.audio.backgroundGain() / 0.5), -12.0, 1e-9) << "at once";
    app.seconds(60);
    EXPECT_NEAR(db(app.audio.backgroundGain() / 0.5), -12.0, 1e-9) << "for as long as it rings";
    app.tap("WakeRingWin/Column/StopBtn");
    app.seconds(1);
    EXPECT_NEAR(db(app.audio.backgroundGain() / 0.5), -6.0, 0.5) << "halfway back, in decibels";
    app.seconds(1.1);
    EXPECT_DOUBLE_EQ(app.audio.backgroundGain(), 0.5);
    EXPECT_TRUE(app.audio.backgroundPlaying()) << "the background went on under the alarm";
}

// While it rings its window is the topmost of all: Escape answers it (a snooze), not the window
// opened under it, and swipes open nothing beneath it.
TEST(WakeAlarmWindow, AboveEveryWindowEscapeSnoozesAndSwipesStayQuiet) {
    App app;
    startBeforeSeven(app);
    Node* ringWin = app.node("WakeRingWin");
    EXPECT_EQ(ui(app).topmostWindow(), ringWin) << "the stack holds it";
    EXPECT_TRUE(ui(app).WinOpenCheck());
    // A focus period that ends while it rings shows its result under the ring.
    ui(app).OpenAlarmResultWin();
    EXPECT_EQ(ui(app).topmostWindow(), ringWin);
    // A swipe up would slide in the settings menu.
    app.rt->pointer({PointerEvent::Type::Press, {960, 900}});
    app.frame();
    for (int i = 1; i <= 7; ++i) {
        app.rt->pointer({PointerEvent::Type::Drag, {960, 900.0f - 40.0f * float(i)}});
        app.frame();
    }
    app.rt->pointer({PointerEvent::Type::Release, {960, 620}});
    app.frame();
    EXPECT_FALSE(app.shown("SettingWin"));

    press(app, Key::Escape);
    EXPECT_EQ(wake(app).ringing().state(), AlarmRinging::State::Snoozed);
    EXPECT_FALSE(ringWin->activeSelf());
    EXPECT_TRUE(app.shown("AlarmResultWin")) << "the result stays for its own Escape";
    EXPECT_EQ(ui(app).topmostWindow(), app.node("AlarmResultWin"));
    press(app, Key::Escape);
    EXPECT_FALSE(app.shown("AlarmResultWin"));
    EXPECT_EQ(wake(app).ringing().state(), AlarmRinging::State::Snoozed) << "a snoozed alarm is not touched";

    // Rung again while a window slides in: the key does not wait for the slide.
    app.seconds(118);
    ui(app).OpenSettingWin();
    app.seconds(2.1);
    ASSERT_EQ(wake(app).ringing().state(), AlarmRinging::State::Ringing);
    ui(app).OpenFontSettingWin();
    press(app, Key::Escape);
    EXPECT_EQ(wake(app).ringing().state(), AlarmRinging::State::Snoozed);
    app.seconds(0.6);
    EXPECT_TRUE(app.shown("FontSettingWin")) << "the Escape was the alarm's alone";
}

}  // namespace
}  // namespace grove::test
