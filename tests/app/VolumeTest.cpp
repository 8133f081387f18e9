/*
 * Checks the sound levels and the sleep timer from the stored numbers up to the sliders. Stored
 * values pass through SoundSettings into AudioManager, which sets the gain on the test's audio
 * output, and the tests read that gain and the event lines it records. The lines are drained by
 * takeNewLines(), so each check sees only what happened since the last call and the order of the
 * calls matters. Levels are whole percents in the settings and fractions in the gain, so 50
 * becomes 0.5. The later tests drive the same path with pointer and wheel events on the windows
 * and count how often the preferences are saved.
 */
#include <cmath>

#include "AppFixture.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Slider.hpp"
#include "engine/SoundPlayer.hpp"
#include "platform/headless/MemoryPreferenceStore.hpp"
#include "screen/UIManager.hpp"
#include "settings/ModelManager.hpp"
#include "sound/AudioManager.hpp"
#include "sound/SoundSettings.hpp"

namespace grove::test {
namespace {

// The reference belongs to the running scene, so after app.restart() the tests call this again.
AudioManager& sound(App& app) { return *app.scene().findComponent<AudioManager>("AudioManager"); }
using Lines = std::vector<std::string>;

TEST(SoundSettings, StoredValuesOutOfRangeReadAsTheDefaultWithALogLine) {
    struct Case {
        const char* key;
        int stored;
        int read;
        bool logged;
    };
    // A bad value reads as the default and is not moved to the nearest limit: -1 for a volume
    // gives 100, not 0. For the sleep time, 20 lies between the accepted 15 and 90 and is still
    // refused, so being in between is not enough.
    const Case cases[] = {
        {"BgmVolume", 0, 0, false},          {"BgmVolume", 100, 100, false},      {"BgmVolume", 101, 100, true},
        {"BgmVolume", -1, 100, true},        {"AlarmVolume", 37, 37, false},      {"AlarmVolume", 500, 100, true},
        {"BgmSleepMinutes", 90, 90, false},  {"BgmSleepMinutes", 15, 15, false},  {"BgmSleepMinutes", 20, 0, true},
        {"BgmSleepMinutes", -15, 0, true},
    };
    for (const Case& c : cases) {
        MemoryPreferenceStore prefs;
        RecordingLog log;
        prefs.setInt(c.key, c.stored);
        const SoundSettings s = SoundSettings::load(prefs, log);
        // Picks the field that belongs to the key. Any key other than the two volumes falls
        // through to the sleep minutes, so a new key in the table needs its own branch here.
        const int got = std::string(c.key) == "BgmVolume"     ? s.BgmVolume
                        : std::string(c.key) == "AlarmVolume" ? s.AlarmVolume
                                                              : s.BgmSleepMinutes;
        EXPECT_EQ(got, c.read) << c.key << " " << c.stored;
        bool logged = false;
        // Other lines may be logged as well; one that names both the key and the stored value is
        // enough.
        for (auto& l : log.lines()) logged |= l.find(std::string(c.key) + " " + std::to_string(c.stored) + " is out of range") != std::string::npos;
        EXPECT_EQ(logged, c.logged) << c.key << " " << c.stored;
    }
    MemoryPreferenceStore empty;
    RecordingLog log;
    const SoundSettings d = SoundSettings::load(empty, log);
    EXPECT_EQ(d.BgmVolume, 100);
    EXPECT_EQ(d.AlarmVolume, 100);
    EXPECT_EQ(d.BgmSleepMinutes, 0);
    EXPECT_TRUE(log.lines().empty()) << "keys never written are no fault";
}

TEST(Volume, LevelsApplyAtOnceToWhatPlaysAndToPreviewsAndAreKept) {
    App app;
    app.start();
    AudioManager& a = sound(app);
    a.TryPlayBgm(4);
    EXPECT_EQ(app.audio.takeNewLines(), (Lines{"bgm play 4"})) << "full loudness reads as before";
    a.SetBgmVolume(50);
    // Read straight after the call, with no app.frame() between, so the level cannot be waiting
    // for the next frame.
    EXPECT_DOUBLE_EQ(app.audio.backgroundGain(), 0.5) << "the playing sound, without a frame";
    EXPECT_EQ(app.audio.takeNewLines(), (Lines{"bgm gain 0.50"}));
    a.TryPlayBgm(7);
    a.SetAlarmVolume(30);
    a.TryPlayAlarmAudio(3);
    // The whole list is compared, so it also shows that changing the alarm level writes no line of
    // its own while no alarm sounds.
    EXPECT_EQ(app.audio.takeNewLines(), (Lines{"bgm play 7 gain 0.50", "oneshot alarm 3 gain 0.30"}));
    EXPECT_EQ(app.prefs.getInt("BgmVolume"), 50);
    EXPECT_EQ(app.prefs.getInt("AlarmVolume"), 30);
    // The levels must come back from the preferences, and both gains are checked before a new
    // sound is started.
    app.restart();
    EXPECT_EQ(sound(app).soundSettings().BgmVolume, 50);
    EXPECT_DOUBLE_EQ(app.audio.backgroundGain(), 0.5) << "the kept level is set before anything plays";
    EXPECT_DOUBLE_EQ(app.audio.oneShotGain(), 0.3);
    // The other events stay as they were: no gain in them.
    EXPECT_EQ(app.audio.events().back(), "oneshot alarm 3");
}

// A ratio of gains in decibels: half the gain is about -6 dB, a quarter about -12 dB.
double db(double gain) { return 20.0 * std::log10(gain); }

TEST(Volume, TheAlarmLowersTheBackgroundBy12DbUntilItEndsThenItComesBackOver2s) {
    App app;
    // With a clock and a clip length of 3 seconds, the audio output can tell when a one-shot sound
    // has ended, which is what starts the way back.
    app.audio.clock = &app.clock;
    app.audio.clipSeconds = 3.0;
    app.start();
    AudioManager& a = sound(app);
    a.SetBgmVolume(80);
    a.TryPlayBgm(2);
    a.TryPlayAlarmAudio(5);  // a preview does not duck
    app.seconds(0.5);
    EXPECT_DOUBLE_EQ(app.audio.backgroundGain(), 0.8);
    // Together with the half second before, this is longer than the clip, so the preview cannot
    // overlap the alarm that follows.
    app.seconds(3);  // the preview is over
    a.PlayAlamAudio();
    // -12 dB is a factor of about 0.25, so the gain falls from 0.8 to about 0.2. It is measured
    // against 0.8 because the lowering works on top of the chosen level.
    EXPECT_NEAR(db(app.audio.backgroundGain() / 0.8), -12.0, 1e-9) << "at once";
    app.seconds(2.9);
    EXPECT_NEAR(db(app.audio.backgroundGain() / 0.8), -12.0, 1e-9) << "while the alarm sounds";
    // Now 4 seconds after the alarm began: 3 of sound and 1 of the 2 seconds back. A return that
    // is even in decibels stands at -6 dB, a gain of about 0.4. One that is even in gain would be
    // near 0.5, about -4 dB, and fail.
    app.seconds(0.1 + 1.0);  // the alarm ended about a second ago
    EXPECT_NEAR(db(app.audio.backgroundGain() / 0.8), -6.0, 0.3) << "halfway back, in decibels";
    // 1.9 of the 2 seconds have passed, so the gain is still a little under 0.8. The 0.2 seconds
    // that follow take it past the end, where it must be exactly 0.8 again.
    app.seconds(0.9);
    EXPECT_LT(app.audio.backgroundGain(), 0.8) << "not back before 2 s";
    app.seconds(0.2);
    EXPECT_DOUBLE_EQ(app.audio.backgroundGain(), 0.8);
}

TEST(Volume, SleepTimerCountsDownThenFadesOver20sAndStopsTheBackground) {
    App app;
    app.start();
    AudioManager& a = sound(app);
    a.SetBgmSleepMinutes(15);
    EXPECT_EQ(app.prefs.getInt("BgmSleepMinutes"), 15);
    // A negative result means that no countdown is running, here because the background is silent
    // although a time is chosen.
    EXPECT_LT(a.sleepSecondsLeft(), 0) << "nothing plays, nothing counts";
    a.TryPlayBgm(3);
    // The countdown includes the fade: 15 minutes and 20 seconds make 920 seconds.
    EXPECT_NEAR(a.sleepSecondsLeft(), 15 * 60 + 20, 0.01);
    app.seconds(600);
    EXPECT_NEAR(a.sleepSecondsLeft(), 5 * 60 + 20, 0.05);
    EXPECT_DOUBLE_EQ(app.audio.backgroundGain(), 1.0);
    // Empties the list before the fade begins, so that its front is the first line of the fade.
    app.audio.takeNewLines();
    // This makes 910 of the 920 seconds, 10 into the fade of 20. The gain is then 0.5, so this
    // fade is even in gain, unlike the return after an alarm.
    app.seconds(300 + 10);
    EXPECT_NEAR(app.audio.backgroundGain(), 0.5, 0.01) << "halfway through the fade";
    EXPECT_TRUE(a.bgmAudio->isPlaying());
    app.seconds(10.1);
    EXPECT_FALSE(a.bgmAudio->isPlaying());
    EXPECT_LT(a.sleepSecondsLeft(), 0);
    const Lines lines = app.audio.takeNewLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "bgm stop");
    EXPECT_EQ(lines.front(), "bgm gain 0.99") << "the fade shows in steps";
    // Played again, the sound starts at its own level with a fresh countdown.
    a.TryPlayBgm(3);
    EXPECT_DOUBLE_EQ(app.audio.backgroundGain(), 1.0);
    EXPECT_NEAR(a.sleepSecondsLeft(), 15 * 60 + 20, 0.01);
    // The setter throws for a value that loading would only log and replace by the default, so
    // callers must pass one of the offered times.
    EXPECT_THROW(a.SetBgmSleepMinutes(20), std::out_of_range);
    // Called while the sound plays, so the negative result comes from the timer being off and not
    // from silence.
    a.SetBgmSleepMinutes(0);
    EXPECT_LT(a.sleepSecondsLeft(), 0) << "off stops the countdown";
}

}  // namespace
}  // namespace grove::test

namespace grove::test {
namespace {

// A tall screen, so the level rows and the sounds are all on it.
struct TallApp : App {
    TallApp() {
        width = 1080;
        height = 2340;
    }
};

// The screen point at fraction `f` along a volume row's track, at its middle (f may lie past the ends).
Vec2 along(App& app, const std::string& row, float f) {
    // The track is looked up at each call, so the point is right for the layout of that moment.
    // With a track from 100 that is 400 wide, 0.3 gives 220 and 1.8 gives 820, beyond its end.
    const RectF t = app.node(row + "/Slider/Track")->worldBounds();
    return {t.x + f * t.w, t.y + t.h / 2};
}
// Sends one event and runs one frame, so that the texts read next already show its effect.
void pointer(App& app, PointerEvent::Type type, Vec2 at) {
    app.rt->pointer({type, at});
    app.frame();
}

TEST(Volume, TheSliderJumpsToAPressFollowsTheDragPastItsEndsAndKeepsTheLevelOncePerGesture) {
    TallApp app;
    app.start();
    app.scene().findComponent<UIManager>("UIManager")->OpenBgmSettingWin();
    app.seconds(0.6);
    const std::string row = "BgmSettingWin/BgmVolume";
    EXPECT_EQ(app.textOf(row + "/Caption"), "Volume");
    EXPECT_EQ(app.textOf(row + "/Value"), "100%");
    // Starts a sound, so that the gain checks below are about one that is playing.
    app.tap("BgmSettingWin/5/BgmSettingSwitch");
    app.audio.takeNewLines();
    // Both counters are needed: one tells whether the preferences were saved, the other whether
    // any value was written without saving.
    const int persists = app.prefs.persists;
    const size_t writes = app.prefs.writes.size();

    using T = PointerEvent::Type;
    pointer(app, T::Press, along(app, row, 0.3f));
    EXPECT_EQ(app.textOf(row + "/Value"), "30%") << "a press puts the knob under it";
    EXPECT_DOUBLE_EQ(app.audio.backgroundGain(), 0.3) << "the playing sound follows at once";
    struct Step {
        float at, dy;  // where along the track, and how far off the row
        const char* shown;
        double gain;
    };
    const Step steps[] = {
        {0.554f, 0, "55%", 0.55},   // whole percents
        {0.9f, 300, "90%", 0.9},    // held, the pointer may leave the row
        {1.8f, 0, "100%", 1.0},     // past the right end
        {-0.5f, -200, "0%", 0.0},   // past the left end
        {0.07f, 0, "7%", 0.07},
    };
    for (const Step& st : steps) {
        // The position along the track alone decides the level. The shift up or down is added to
        // show that it has no influence once the knob is held.
        Vec2 p = along(app, row, st.at);
        p.y += st.dy;
        pointer(app, T::Drag, p);
        EXPECT_EQ(app.textOf(row + "/Value"), st.shown) << st.at;
        EXPECT_NEAR(app.audio.backgroundGain(), st.gain, 1e-9) << st.at;
    }
    EXPECT_EQ(app.prefs.persists, persists) << "nothing is written while the knob is held";
    EXPECT_EQ(app.prefs.writes.size(), writes);
    const auto lines = app.audio.takeNewLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "bgm gain 0.07");
    // Let go at 0.4 after the last drag was at 0.07, so the release must take its own position and
    // not just keep the level of the drag.
    pointer(app, T::Release, along(app, row, 0.4f));
    EXPECT_EQ(app.textOf(row + "/Value"), "40%") << "where it was let go";
    EXPECT_EQ(app.prefs.persists, persists + 1) << "one write for the gesture";
    EXPECT_EQ(app.prefs.getInt("BgmVolume"), 40);

    // The wheel: down lowers, up raises, a notch is a step of 5 and one write each; a touchpad's
    // fractions add up.
    const Vec2 mid = along(app, row, 0.5f);
    // A positive turn lowers: from 40 to 35. The -3 after it raises by three steps of 5, to 50,
    // and is saved once, which with the gesture makes three saves.
    app.rt->wheel({mid, 1});
    app.frame();
    EXPECT_EQ(app.textOf(row + "/Value"), "35%");
    app.rt->wheel({mid, -3});
    app.frame();
    EXPECT_EQ(app.textOf(row + "/Value"), "50%");
    EXPECT_EQ(app.prefs.persists, persists + 3);
    // Each event is a tenth of a notch and too small for a step. Ten of them make one, from 50 to
    // 55, so the remainder must be kept between events.
    for (int i = 0; i < 10; ++i) app.rt->wheel({mid, -0.1f});
    app.frame();
    EXPECT_EQ(app.textOf(row + "/Value"), "55%");
    EXPECT_DOUBLE_EQ(app.audio.backgroundGain(), 0.55);
    EXPECT_EQ(app.prefs.getInt("BgmVolume"), 55);

    app.restart();
    app.scene().findComponent<UIManager>("UIManager")->OpenBgmSettingWin();
    app.seconds(0.6);
    EXPECT_EQ(app.textOf(row + "/Value"), "55%");
    EXPECT_NEAR(app.get<Slider>(row + "/Slider")->value(), 0.55f, 1e-6) << "the knob shows the kept level";
    // No intUI() call here: the row takes up the new language with the next frame.
    app.scene().findComponent<ModelManager>("ModelManager")->DisplayLanguage = "Chinese";
    app.frame();
    EXPECT_EQ(app.textOf(row + "/Caption"), "音量");
    EXPECT_EQ(app.textOf(row + "/Value"), "55%");
}

// On a small screen the sound window scrolls: a drag that starts on the slider moves the knob
// only, one that starts on a sound's row scrolls the list.
TEST(Volume, ADragOnTheSliderDoesNotScrollTheWindow) {
    App app;
    app.width = 480;
    app.height = 800;
    app.start();
    app.scene().findComponent<UIManager>("UIManager")->OpenBgmSettingWin();
    app.seconds(0.6);
    auto* view = app.get<ScrollView>("BgmSettingWin/Scroll");
    ASSERT_GT(view->maxOffset(), 100.0f);
    const std::string row = "BgmSettingWin/BgmVolume";
    using T = PointerEvent::Type;
    const Vec2 from = along(app, row, 0.2f);
    pointer(app, T::Press, from);
    // The pointer moves 8 right and 30 up each time, 80 and 300 in all. The mostly upward path is
    // one the scroll view would follow if the slider did not hold the pointer.
    for (int i = 1; i <= 10; ++i) pointer(app, T::Drag, {from.x + 8.0f * float(i), from.y - 30.0f * float(i)});
    pointer(app, T::Release, {from.x + 80, from.y - 300});
    EXPECT_EQ(view->scrollOffset(), 0.0f);
    EXPECT_NE(app.textOf(row + "/Value"), "20%") << "the knob moved with the drag";

    const RectF sound = app.node("BgmSettingWin/3")->worldBounds();
    const Vec2 at{sound.x + sound.w / 3, sound.y + sound.h / 2};
    pointer(app, T::Press, at);
    // The same kind of upward drag, 200 in all, but begun on a sound's row. The check asks for
    // only half of it, so the list need not follow from the first pixel.
    for (int i = 1; i <= 10; ++i) pointer(app, T::Drag, {at.x, at.y - 20.0f * float(i)});
    pointer(app, T::Release, {at.x, at.y - 200});
    EXPECT_GT(view->scrollOffset(), 100.0f) << "the list itself still scrolls";
}

TEST(Volume, TheSleepTimerStepsAndShowsItsTimeLeftAndTheAlarmSliderSetsThePreviewsLevel) {
    TallApp app;
    app.start();
    app.scene().findComponent<UIManager>("UIManager")->OpenBgmSettingWin();
    app.seconds(0.6);
    EXPECT_EQ(app.textOf("BgmSettingWin/BgmSleep/Value"), "Off");
    // The sound has to play first, as the row shows the time left only while a countdown runs.
    app.tap("BgmSettingWin/5/BgmSettingSwitch");
    app.tap("BgmSettingWin/BgmSleep/Down");
    EXPECT_EQ(app.textOf("BgmSettingWin/BgmSleep/Value"), "Off") << "never before off";
    app.tap("BgmSettingWin/BgmSleep/Up");
    app.frame();
    EXPECT_EQ(app.textOf("BgmSettingWin/BgmSleep/Value"), "15:20 left") << "the countdown and its fade";
    // 920 less 65 leaves 855 seconds, shown as 14:15.
    app.seconds(65);
    EXPECT_EQ(app.textOf("BgmSettingWin/BgmSleep/Value"), "14:15 left");
    app.scene().findComponent<ModelManager>("ModelManager")->DisplayLanguage = "Chinese";
    app.frame();
    EXPECT_EQ(app.textOf("BgmSettingWin/BgmSleep/Caption"), "定时关闭");
    // Only the start is compared, up to the tens of seconds, so the frames run in between may
    // change the last digit.
    EXPECT_EQ(app.textOf("BgmSettingWin/BgmSleep/Value").rfind("剩余 14:1", 0), 0u);
    app.tap("BgmSettingWin/5/BgmSettingSwitch");  // stopped: the choice shows, no time left
    EXPECT_EQ(app.textOf("BgmSettingWin/BgmSleep/Value"), "15 分钟");

    app.scene().findComponent<UIManager>("UIManager")->OpenAlarmAudioSettingWin();
    app.seconds(0.6);
    const std::string row = "AlarmAudioSettingWin/AlarmVolume";
    // A press and a release at the same point, without a drag, are enough to set the level and
    // save it.
    pointer(app, PointerEvent::Type::Press, along(app, row, 0.62f));
    pointer(app, PointerEvent::Type::Release, along(app, row, 0.62f));
    EXPECT_EQ(app.textOf(row + "/Value"), "62%");
    app.tap("AlarmAudioSettingWin/3/PlayAlarmAudioBtn");
    const auto lines = app.audio.takeNewLines();
    ASSERT_FALSE(lines.empty());
    // Only the last line is looked at, because the list also holds what the background sound did
    // earlier in the test.
    EXPECT_EQ(lines.back(), "oneshot alarm 3 gain 0.62") << "the preview at the new level";
    EXPECT_EQ(app.prefs.getInt("AlarmVolume"), 62);
}

}  // namespace
}  // namespace grove::test
