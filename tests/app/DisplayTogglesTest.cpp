/*
 * Drives the display switches of the settings menu through a running app and checks that the
 * model, the faces, the saved choices and the log agree. A test starts an app, opens the settings
 * window, taps a toggle by its node path, then reads the setting from the ModelManager and the
 * active state of the nodes it affects. Some tests write a model field directly instead; they then
 * call intUI, which brings the faces in line with the model. The toggles keep an on/off state of
 * their own, and several tests turn on where that state and the model part or meet.
 */
#include "AppFixture.hpp"
#include "faces/DisplayToggles.hpp"
#include "faces/timeManager.hpp"
#include "screen/UIManager.hpp"
#include "settings/ModelManager.hpp"

namespace grove::test {
namespace {

// Both helpers dereference the component they look up, so they are called after app.start().
ModelManager& model(App& app) { return *app.scene().findComponent<ModelManager>("ModelManager"); }
UIManager& ui(App& app) { return *app.scene().findComponent<UIManager>("UIManager"); }

// Lets 0.6 s of app time pass after the open call, so the taps that follow do not land in the same
// moment as the opening.
void openSettings(App& app) {
    ui(app).OpenSettingWin();
    app.seconds(0.6);
}

struct ToggleCase {
    const char* toggle;
    // A pointer to member lets one loop read a different model field for each row.
    int ModelManager::*setting;
    const char* part;  // what the refresh shows or hides on the visible face, "" for nothing
};

TEST(DisplayToggles, EachToggleFlipsItsSettingRefreshesAndSaves) {
    const ToggleCase cases[] = {
        {"ShowWeekBtn", &ModelManager::ShowWeek, "HMSWin/Week"},
        {"ShowDayBtn", &ModelManager::ShowDay, "HMSWin/Day"},
        {"ShowCardLineBtn", &ModelManager::ShowCardLine, "HMSWin/HourCard/CardLine"},
        {"ShowAlarmBtn", &ModelManager::ShowAlarm, "AlarmWin"},
        {"ShowAphorismBtn", &ModelManager::ShowAphorism, "AphorismWin"},
        {"ShowSecondBtn", &ModelManager::ShowSecondMode, ""},
        {"Time24ModeSwitchBtn", &ModelManager::Time24Mode, ""},
        {"FlipClockModeSwitchBtn", &ModelManager::FlipClcokMode, ""},
    };
    for (const auto& c : cases) {
        // A fresh app per row starts the setting at 1 again, so the first tap takes it to 0 and
        // the second back to 1.
        App app;
        app.start();
        openSettings(app);
        const std::string t = std::string("SettingWin/") + c.toggle;
        EXPECT_TRUE(app.shown(t + "/SwitchOnBtn")) << c.toggle;
        EXPECT_FALSE(app.shown(t + "/SwitchOffBtn")) << c.toggle;
        // Counted before the tap, so that lines logged while starting and opening do not matter:
        // the tap must add exactly one.
        const int saves = app.countLog("SetData");
        app.tap(t);
        EXPECT_EQ(model(app).*(c.setting), 0) << c.toggle;
        EXPECT_EQ(app.countLog("SetData"), saves + 1) << c.toggle;
        EXPECT_FALSE(app.shown(t + "/SwitchOnBtn")) << c.toggle;
        EXPECT_TRUE(app.shown(t + "/SwitchOffBtn")) << c.toggle;
        if (*c.part) {
            EXPECT_FALSE(app.node(c.part)->activeSelf()) << c.toggle;
        }
        EXPECT_TRUE(app.shown("SettingWin")) << "the window stays open";
        app.tap(t);
        EXPECT_EQ(model(app).*(c.setting), 1) << c.toggle;
        if (*c.part) {
            EXPECT_TRUE(app.node(c.part)->activeSelf()) << c.toggle;
        }
    }
}

// 15:20 becomes 15 - 12 = 3, written with two digits as "03", with PM beside it. HMWin is checked
// too, so the rewrite must reach more than one face.
TEST(DisplayToggles, TheTwelveHourToggleRewritesTheMainFlipFaces) {
    App app;
    app.setTime(2026, 12, 22, 15, 20, 0);
    app.start();
    openSettings(app);
    app.tap("SettingWin/Time24ModeSwitchBtn");
    EXPECT_EQ(app.textOf("HMSWin/HourDownUpText"), "03");
    EXPECT_EQ(app.textOf("HMSWin/AMPM"), "PM");
    EXPECT_EQ(app.textOf("HMWin/HourDownUpText"), "03");
}

TEST(DisplayToggles, TheSecondsSwitchChoosesTheSiblingFlipFace) {
    struct Case {
        int face;         // ClockStyleId before the taps
        // Faces 0 and 1 form one pair, 6 and 5 the other; the first of each is the one with
        // seconds. Starting at 1, switching off stays at 1 and switching on gives 0, so the
        // starting face is not restored. Faces 2, 3 and 4 have no sibling and keep their id.
        int off, on;      // ClockStyleId after switching seconds off, then on again
        const char* shownOff;
    };
    const Case cases[] = {
        {0, 1, 0, "HMWin"},   {1, 1, 0, "HMWin"},       {6, 5, 6, "HMWin1"},          {5, 5, 6, "HMWin1"},
        {2, 2, 2, "SimpleNumWin"}, {3, 3, 3, "SimpleClockWin"}, {4, 4, 4, "SimpleClock2Win"},
        {9, 1, 0, "HMWin"},  // an unknown face shows HMSWin, so its sibling is HMWin
    };
    for (const Case& c : cases) {
        App app;
        app.start();
        model(app).ClockStyleId = c.face;
        // Applies the face id written straight into the model before the menu is used.
        ui(app).intUI();
        openSettings(app);
        app.tap("SettingWin/ShowSecondBtn");
        EXPECT_EQ(model(app).ShowSecondMode, 0) << c.face;
        EXPECT_EQ(model(app).ClockStyleId, c.off) << c.face;
        EXPECT_TRUE(app.shown(c.shownOff)) << c.face;
        EXPECT_EQ(app.prefs.getInt("ClockStyleId"), c.off) << c.face << ": the face choice is saved";
        app.tap("SettingWin/ShowSecondBtn");
        EXPECT_EQ(model(app).ShowSecondMode, 1) << c.face;
        EXPECT_EQ(model(app).ClockStyleId, c.on) << c.face;
    }
}

TEST(DisplayToggles, TheDisplayWindowAndTheMenuShowTheSameState) {
    App app;
    app.start();
    openSettings(app);
    ui(app).OpenDisplaySettingWin();
    app.seconds(0.6);
    app.tap("DisplaySettingWin/ShowWeekBtn");
    EXPECT_EQ(model(app).ShowWeek, 0);
    EXPECT_TRUE(app.shown("DisplaySettingWin/ShowWeekBtn/SwitchOffBtn"));
    EXPECT_TRUE(app.node("SettingWin/ShowWeekBtn/SwitchOffBtn")->activeSelf()) << "its twin in the menu follows";
    ui(app).CloseDisplaySettingWin();
    app.seconds(0.6);
    // This tap tells whether the menu's toggle really took over the new state: from off it writes
    // 1, whereas a toggle still holding on would write 0.
    app.tap("SettingWin/ShowWeekBtn");
    EXPECT_EQ(model(app).ShowWeek, 1) << "the menu's toggle writes the state it shows";
    EXPECT_TRUE(app.node("DisplaySettingWin/ShowWeekBtn/SwitchOnBtn")->activeSelf());
}

TEST(DisplayToggles, AStaleToggleFirstWritesItsOwnState) {
    App app;
    app.start();
    openSettings(app);
    // A later change by other means does not reach the started toggle.
    model(app).ShowDay = 0;
    ui(app).intUI();
    const std::string t = "SettingWin/ShowDayBtn";
    EXPECT_TRUE(app.shown(t + "/SwitchOnBtn"));
    // The toggle still holds on, so this tap flips it to off and writes 0, which the model already
    // had. Nothing visible changes on the face until the second tap writes 1.
    app.tap(t);
    EXPECT_EQ(model(app).ShowDay, 0);
    EXPECT_FALSE(app.node("HMSWin/Day")->activeSelf());
    app.tap(t);
    EXPECT_EQ(model(app).ShowDay, 1);
    EXPECT_TRUE(app.node("HMSWin/Day")->activeSelf());
}

// Switching card lines off hides them on HMSWin and HMWin, while HMWin1 and HMSWin2 keep theirs
// active under the same setting.
TEST(DisplayToggles, CardLinesOfTheSecondDesignAreNotTouched) {
    App app;
    app.start();
    model(app).ShowCardLine = 0;
    ui(app).intUI();
    for (const char* f : {"HMSWin", "HMWin"})
        for (Node* line : app.scene().findComponent<timeManager>(f)->CardLine) EXPECT_FALSE(line->activeSelf()) << f;
    for (const char* f : {"HMWin1", "HMSWin2"})
        for (Node* line : app.scene().findComponent<timeManager>(f)->CardLine) EXPECT_TRUE(line->activeSelf()) << f;
}

TEST(DisplayToggles, WeekAndDayFollowOnAllFourFlipFaces) {
    App app;
    app.start();
    model(app).ShowWeek = 0;
    model(app).ShowDay = 5;  // anything but 1 hides
    ui(app).intUI();
    for (const char* f : {"HMSWin", "HMWin", "HMWin1", "HMSWin2"}) {
        EXPECT_FALSE(app.node(std::string(f) + "/Week")->activeSelf()) << f;
        EXPECT_FALSE(app.node(std::string(f) + "/Day")->activeSelf()) << f;
    }
}

TEST(DisplayToggles, CardLineToggleLogsItsSetter) {
    App app;
    app.start();
    openSettings(app);
    app.tap("SettingWin/ShowCardLineBtn");
    // The logged line ends in the new value, so this matches the switch to 0; the run of spaces is
    // part of the text.
    EXPECT_EQ(app.countLog("setShowCardLineMode modelManager.ShowCardLine    0"), 1);
}

TEST(AphorismAndMilestone, ShowHidePairsDoNotTouchSettings) {
    App app;
    app.start();
    ui(app).CloseAphorismWin();
    EXPECT_FALSE(app.shown("AphorismWin"));
    EXPECT_EQ(model(app).ShowAphorism, 1);
    // Closing the window left ShowAphorism at 1, so a refresh from the model brings it back.
    ui(app).intUI();
    EXPECT_TRUE(app.shown("AphorismWin"));
    ui(app).OpenTimeMilestoneWin();
    EXPECT_TRUE(app.shown("TimeMilestoneWin"));
    // No frame runs between the open call and these checks, so the window must appear within the
    // call itself.
    EXPECT_FALSE(app.shown("SafeMaskWin")) << "at once, without the mask";
    ui(app).CloseTimeMilestoneWin();
    EXPECT_FALSE(app.shown("TimeMilestoneWin"));
}

}  // namespace
}  // namespace grove::test
