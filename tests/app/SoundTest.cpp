#include "AppFixture.hpp"
#include "engine/SoundPlayer.hpp"
#include "screen/UIManager.hpp"
#include "settings/ModelManager.hpp"
#include "sound/AudioManager.hpp"
#include "sound/PlayBgmBtn.hpp"

namespace grove::test {
namespace {

ModelManager& model(App& app) { return *app.scene().findComponent<ModelManager>("ModelManager"); }
AudioManager& sound(App& app) { return *app.scene().findComponent<AudioManager>("AudioManager"); }
UIManager& ui(App& app) { return *app.scene().findComponent<UIManager>("UIManager"); }

using Events = std::vector<std::string>;

// A tall screen, so every row of the background-sound window is on it.
struct SoundApp : App {
    SoundApp() {
        width = 1080;
        height = 2340;
    }
    void openBgm() {
        ui(*this).OpenBgmSettingWin();
        seconds(0.6);
    }
    void openAlarm() {
        ui(*this).OpenAlarmAudioSettingWin();
        seconds(0.6);
    }
    std::string bgm(int i, const char* part) { return "BgmSettingWin/" + std::to_string(i) + "/" + part; }
    std::string alarm(int i, const char* part) { return "AlarmAudioSettingWin/" + std::to_string(i) + "/" + part; }
    // Which options of a window show as selected.
    std::vector<int> marked(const char* window, const char* option, int n) {
        std::vector<int> out;
        for (int i = 0; i < n; ++i)
            if (shown(std::string(window) + "/" + std::to_string(i) + "/" + option + "/SwitchOnBtn")) out.push_back(i);
        return out;
    }
};

TEST(Sound, NothingPlaysAtStartAndTheStoredChoiceShowsSelected) {
    SoundApp app;
    app.start();
    app.prefs.setInt("BgmClipId", 5);
    app.restart();
    app.seconds(1);
    app.openBgm();
    EXPECT_TRUE(app.audio.events().empty());
    EXPECT_EQ(app.marked("BgmSettingWin", "BgmSettingSwitch", 12), std::vector<int>{5});
    EXPECT_TRUE(sound(app).bgmAudio->loop()) << "the background player loops its clip";
    EXPECT_EQ(sound(app).almClip.size(), 26u);
    EXPECT_EQ(sound(app).bgmClip.size(), 12u);
    // The test resources hold no sound files: one error names them all, and the app goes on.
    int missing = 0;
    for (auto& e : app.log.errors()) missing += e.rfind("38 of 38 sounds are missing", 0) == 0;
    EXPECT_EQ(missing, 2) << "once per start";
}

TEST(Sound, BackgroundOptionsPlaySwitchAndStop) {
    SoundApp app;
    app.start();
    app.openBgm();
    app.audio.takeNew();
    app.tap(app.bgm(5, "BgmSettingSwitch"));
    EXPECT_EQ(app.audio.takeNew(), (Events{"bgm play 5"}));
    EXPECT_TRUE(app.audio.backgroundLoops());
    EXPECT_EQ(app.prefs.getInt("BgmClipId"), 5);
    // Another sound replaces it at once, from its beginning.
    app.tap(app.bgm(3, "BgmSettingSwitch"));
    EXPECT_EQ(app.audio.takeNew(), (Events{"bgm play 3"}));
    EXPECT_EQ(app.marked("BgmSettingWin", "BgmSettingSwitch", 12), std::vector<int>{3});
    // The playing sound's option: stops it, nothing is selected, -1 is stored.
    app.tap(app.bgm(3, "BgmSettingSwitch"));
    EXPECT_EQ(app.audio.takeNew(), (Events{"bgm stop"}));
    EXPECT_EQ(model(app).BgmClipId, -1);
    EXPECT_EQ(app.prefs.getInt("BgmClipId"), -1);
    EXPECT_TRUE(app.marked("BgmSettingWin", "BgmSettingSwitch", 12).empty());
    EXPECT_EQ(sound(app).bgmAudio->clip(), sound(app).bgmClip[0]) << "a stop leaves the first clip on the player";
}

TEST(Sound, BackgroundPreviewsShareOneStateAndTheirIconsShowWhatPlays) {
    SoundApp app;
    app.start();
    app.openBgm();
    app.tap(app.bgm(5, "BgmSettingSwitch"));  // a chosen sound plays
    app.audio.takeNew();
    const auto press = [&](int i) {
        app.tap(app.bgm(i, "PlayBgmBtn"));
        app.seconds(0.1);
        return app.audio.takeNew();
    };
    // The previews whose buttons show the stop mark; the play mark shows on all the others.
    const auto playing = [&] {
        std::vector<int> out;
        for (int i = 0; i < 12; ++i) {
            const bool on = app.shown(app.bgm(i, "PlayBgmBtn/PlayingIcon"));
            EXPECT_NE(on, app.shown(app.bgm(i, "PlayBgmBtn/IdleIcon"))) << "one icon at a time, button " << i;
            EXPECT_EQ(on, app.get<PlayBgmBtn>(app.bgm(i, "PlayBgmBtn"))->playing()) << i;
            if (on) out.push_back(i);
        }
        return out;
    };
    const std::vector<int> none;

    // Preview A replaces the chosen sound; the same button again stops it.
    EXPECT_EQ(press(2), (Events{"bgm stop", "bgm play 2"}));
    EXPECT_EQ(playing(), std::vector<int>{2});
    EXPECT_EQ(press(2), (Events{"bgm stop"}));
    EXPECT_EQ(playing(), none);
    // A, then B: B replaces A, and A's next press plays A again rather than only stopping B.
    EXPECT_EQ(press(2), (Events{"bgm stop", "bgm play 2"}));
    EXPECT_EQ(press(7), (Events{"bgm stop", "bgm play 7"}));
    EXPECT_EQ(playing(), std::vector<int>{7});
    EXPECT_EQ(press(2), (Events{"bgm stop", "bgm play 2"}));
    EXPECT_EQ(playing(), std::vector<int>{2});
    EXPECT_EQ(press(7), (Events{"bgm stop", "bgm play 7"}));
    EXPECT_EQ(press(7), (Events{"bgm stop"}));
    EXPECT_EQ(playing(), none);
    // The chosen sound does not come back by itself and stays shown as selected.
    EXPECT_EQ(app.audio.background(), nullptr);
    EXPECT_EQ(model(app).BgmClipId, 5);
    EXPECT_EQ(app.marked("BgmSettingWin", "BgmSettingSwitch", 12), std::vector<int>{5});

    // Choosing a sound ends the preview, even the preview of that same sound: its button shows
    // play again, and a press previews it rather than stopping the chosen sound.
    EXPECT_EQ(press(3), (Events{"bgm stop", "bgm play 3"}));
    app.tap(app.bgm(3, "BgmSettingSwitch"));
    app.seconds(0.1);
    EXPECT_EQ(app.audio.takeNew(), (Events{"bgm play 3"}));
    EXPECT_EQ(playing(), none);
    EXPECT_EQ(press(3), (Events{"bgm stop", "bgm play 3"}));
    EXPECT_EQ(playing(), std::vector<int>{3});
    // Deselecting the chosen sound stops the player, and with it the preview.
    app.tap(app.bgm(3, "BgmSettingSwitch"));
    app.seconds(0.1);
    EXPECT_EQ(app.audio.takeNew(), (Events{"bgm stop"}));
    EXPECT_EQ(playing(), none);
}

TEST(Sound, AlarmOptionsChooseWithoutPlayingAndPreviewsOverlap) {
    SoundApp app;
    app.start();
    app.openAlarm();
    EXPECT_EQ(app.marked("AlarmAudioSettingWin", "AlarmAudioSettingSwitch", 26), std::vector<int>{0});
    app.audio.takeNew();
    // The selected sound: no alarm sound at all.
    app.tap(app.alarm(0, "AlarmAudioSettingSwitch"));
    EXPECT_EQ(model(app).AlmClipId, -1);
    EXPECT_EQ(app.prefs.getInt("AlmClipId"), -1);
    EXPECT_TRUE(app.marked("AlarmAudioSettingWin", "AlarmAudioSettingSwitch", 26).empty());
    app.tap(app.alarm(4, "AlarmAudioSettingSwitch"));
    EXPECT_EQ(app.prefs.getInt("AlmClipId"), 4);
    EXPECT_EQ(app.marked("AlarmAudioSettingWin", "AlarmAudioSettingSwitch", 26), std::vector<int>{4});
    EXPECT_TRUE(app.audio.takeNew().empty()) << "choosing plays nothing";

    app.tap(app.alarm(1, "PlayAlarmAudioBtn"));
    app.tap(app.alarm(2, "PlayAlarmAudioBtn"));
    app.tap(app.alarm(1, "PlayAlarmAudioBtn"));
    EXPECT_EQ(app.audio.takeNew(), (Events{"oneshot alarm 1", "oneshot alarm 2", "oneshot alarm 1"}));
    EXPECT_EQ(model(app).AlmClipId, 4) << "a preview changes no setting";
}

// Without a sound device both sound windows say so, in the display language, above the sounds;
// with one the line takes no room.
TEST(Sound, WithoutASoundDeviceTheSoundWindowsSaySo) {
    for (bool device : {true, false}) {
        SoundApp app;
        app.audio.unavailable = !device;
        app.start();
        app.openBgm();
        app.openAlarm();
        ui(app).OpenLanguageSettingWin();  // rows laid out alike, with no line above them
        app.seconds(0.6);
        const float firstRow = app.node("LanguageSettingWin/0")->worldBounds().y;
        for (const char* win : {"BgmSettingWin", "AlarmAudioSettingWin"}) {
            const std::string tips = std::string(win) + "/NoSoundTips";
            EXPECT_EQ(app.shown(tips), !device) << win;
            // The window's first row: its volume, above the sounds.
            const std::string row = std::string(win) + (std::string(win) == "BgmSettingWin" ? "/BgmVolume" : "/AlarmVolume");
            if (device) {
                EXPECT_NEAR(app.node(row)->worldBounds().y, firstRow, 0.5f) << win << ": a gap";
                continue;
            }
            EXPECT_EQ(app.textOf(tips), "No sound output was found on this device, so sounds cannot play.");
            EXPECT_GT(app.node(row)->worldBounds().y, app.node(tips)->worldBounds().y) << win << ": the line is not above";
        }
        if (device) continue;
        model(app).DisplayLanguage = "Chinese";
        app.frame();
        EXPECT_EQ(app.textOf("BgmSettingWin/NoSoundTips"), "未找到声音输出设备，声音无法播放。");
    }
}

TEST(Sound, TheChosenAlarmPlaysOnceAndNoneIsSilent) {
    SoundApp app;
    app.start();
    app.audio.takeNew();
    model(app).AlmClipId = 25;
    sound(app).PlayAlamAudio();
    model(app).AlmClipId = -1;
    sound(app).PlayAlamAudio();
    EXPECT_EQ(app.audio.takeNew(), (Events{"oneshot alarm 25"}));
    EXPECT_EQ(app.countLog("modelManager.AlmClipId  : 25"), 1);
    EXPECT_EQ(app.countLog("modelManager.AlmClipId  : -1"), 1);
    // PlayBgm with nothing chosen does nothing.
    model(app).BgmClipId = -1;
    sound(app).PlayBgm();
    EXPECT_TRUE(app.audio.takeNew().empty());
}

}  // namespace
}  // namespace grove::test

namespace grove::test {
namespace {

TEST(SoundLook, TheMusicButtonShowsWhileABackgroundSoundPlays) {
    SoundApp app;
    app.start();
    app.frame();
    EXPECT_FALSE(app.shown("BgmBtn/Playing")) << "silent at start";
    app.openBgm();
    app.tap(app.bgm(5, "BgmSettingSwitch"));
    EXPECT_TRUE(app.shown("BgmBtn/Playing"));
    app.tap(app.bgm(3, "BgmSettingSwitch"));
    EXPECT_TRUE(app.shown("BgmBtn/Playing")) << "another sound";
    app.tap(app.bgm(3, "BgmSettingSwitch"));
    EXPECT_FALSE(app.shown("BgmBtn/Playing")) << "stopped";
}

}  // namespace
}  // namespace grove::test
