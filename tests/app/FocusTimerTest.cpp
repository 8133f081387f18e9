// The focus timer, the growth display and the trees: countdown texts, the stage table, the ring,
// the end sequence, cancel and switch, the clock moving, restarts during and after a period.
#include <algorithm>

#include "AppFixture.hpp"
#include "engine/Image.hpp"
#include "focus/AlarmRecordList.hpp"
#include "focus/AlarmTree.hpp"
#include "focus/FocusText.hpp"
#include "focus/TomatoClockSwitch.hpp"
#include "screen/UIManager.hpp"
#include "settings/DataManager.hpp"
#include "settings/ModelManager.hpp"

namespace grove::test {
namespace {

// Looks the manager up anew at each call. The restart tests depend on this: they ask again after
// app.restart() and keep no reference from before it.
ModelManager& model(App& app) { return *app.scene().findComponent<ModelManager>("ModelManager"); }
UIManager& ui(App& app) { return *app.scene().findComponent<UIManager>("UIManager"); }

// Opens the focus-time window and taps a duration button; the slide ends before the tap.
void tapMinutes(App& app, int minutes) {
    // A window left open by an earlier tap is used as it is, so a second call goes straight to the
    // tap. What the tap does depends on the running period: the same duration again cancels it,
    // and another one starts a new period. When the window has to be opened, 0.6 seconds pass
    // before the tap, and a period already running loses that time too.
    if (!app.shown("AlarmTimeSettingWin")) {
        ui(app).OpenAlarmTimeSettingWin();
        app.seconds(0.6);
    }
    app.tap("AlarmTimeSettingWin/Min" + std::to_string(minutes));
}

// The index of the one stage shown by the growth display of the chosen tree; -1 unless exactly one.
int shownStage(App& app) {
    // The path is built from the TreeId in the model, so after a direct change of TreeId this
    // looks at the newly chosen tree, even if the window still displays the former one.
    const std::string kind = "TreeWin/Tree" + std::to_string(model(app).TreeId) + "/TreeLevels/Stage";
    int shown = -1, count = 0;
    for (int s = 0; s < 5; ++s)
        if (app.node(kind + std::to_string(s))->activeSelf()) shown = s, ++count;
    return count == 1 ? shown : -1;
}

// The share of the period that is left, from 1 when full down to 0. It reads the fill and not the
// visibility, so it also works while the idle look hides the ring.
float ringFill(App& app) {
    return app.get<Image>("TreeWin/Tree" + std::to_string(model(app).TreeId) + "/treeCircleBg")->fillAmount();
}

// Matches whole lines only and gives the first match. A line that is absent gives the number of
// lines, an index larger than that of any real line, which the order checks of the end sequence
// build on.
size_t indexOf(App& app, const std::string& line) {
    auto& l = app.log.lines();
    return size_t(std::find(l.begin(), l.end(), line) - l.begin());
}

// Fractions of a second are dropped, not rounded: 24 minutes and 5.8 seconds give "24:05", and 999
// ms give "00:00". The third field appears at exactly 3600000 ms. A day and two minutes gives
// "02:00", because the hour within the day is 0.
TEST(FocusText, CountdownShowsTwoFieldsOrThreeFromOneHour) {
    struct Case {
        int64_t ms;
        const char* text;
    } cases[] = {
        {24 * 60000 + 5800, "24:05"},  {999, "00:00"},         {59 * 60000 + 59999, "59:59"},
        {3600000, "01:00:00"},         {3600000 + 61000, "01:01:01"}, {86400000 + 120000, "02:00"},  // days never shown
    };
    for (const Case& c : cases) EXPECT_EQ(focustext::countdown(TimeSpan{c.ms}), c.text) << c.ms;
}

TEST(FocusText, ReadsBackTheGeneralTextOfBothLanguages) {
    // Has no milliseconds, since the general text holds whole seconds and could not give them
    // back.
    const DateTime t = DateTime::fromParts(2026, 12, 24, 21, 41, 27);
    for (const char* lang : {"English", "Chinese"}) EXPECT_EQ(focustext::parseGeneral(datefmt::general(t, lang)), t) << lang;
    // The two hours where a 12-hour clock is easy to get wrong: 12 PM is hour 12, and 12 AM is
    // hour 0.
    const DateTime noon = DateTime::fromParts(2026, 1, 2, 12, 0, 5), midnight = DateTime::fromParts(2026, 1, 2, 0, 7, 0);
    EXPECT_EQ(focustext::parseGeneral("1/2/2026 12:00:05 PM"), noon);
    EXPECT_EQ(focustext::parseGeneral("1/2/2026 12:07:00 AM"), midnight);
    // Each text breaks one form or range: no text, a 24-hour time in the month-first form, a day
    // that February lacks, hour 13 with a PM mark, hour 24, no seconds, the ISO form, a lower-case
    // mark, and an empty day field. The reader must refuse them and not settle for a near date.
    for (const char* bad : {"", "1/1/0001 0:00:00", "2/30/2026 1:00:00 PM", "12/24/2026 13:00:00 PM", "2026/12/24 24:00:00",
                            "12/24/2026 9:41 PM", "2026-12-24T21:41:27", "12/24/2026 9:41:27 pm", "12//2026 9:41:27 PM"})
        EXPECT_FALSE(focustext::parseGeneral(bad)) << bad;
}

TEST(FocusTimer, CountsDownOnBothLabelsFromTheTap) {
    App app;
    app.start();
    tapMinutes(app, 25);
    EXPECT_EQ(model(app).TomatoClockAlamTime, 25);
    EXPECT_EQ(app.prefs.getInt("TomatoClockAlamTime"), 25);
    // The start is saved at the tap and not at the end, which is what lets a period go on after a
    // restart.
    EXPECT_EQ(app.prefs.getString("TomatoClockAlamStartTimeToString"), model(app).TomatoClockAlamStartTime.toIso());
    app.seconds(55.2);
    // 1500 seconds less 55.2 leave 1444.8, which is 24 minutes and 4.8 seconds; the fraction is
    // dropped.
    EXPECT_EQ(app.textOf("AlarmWin/Time"), "24:04");
    EXPECT_EQ(app.textOf("TreeWin/TreeTime"), "24:04");
    EXPECT_TRUE(app.get<TomatoClockSwitch>("AlarmTimeSettingWin/Min25")->SwitchState);
    EXPECT_TRUE(app.shown("AlarmTimeSettingWin/Min25/SwitchOnBtn"));
    EXPECT_FALSE(app.shown("AlarmTimeSettingWin/Min25/SwitchOffBtn"));
    EXPECT_TRUE(app.log.contains("TomatoClockSwitch: modelManager.TomatoClockAlamTime:25   SwitchState:True"));
}

TEST(FocusTimer, SixtyMinutesShowsThreeFieldsAtFirst) {
    App app;
    app.start();
    tapMinutes(app, 60);
    // The tap starts the period in a frame that then counts it: the first instant.
    EXPECT_EQ(app.textOf("AlarmWin/Time"), "01:00:00");
    ModelManager& m = model(app);
    // With the start moved to now, the next frame advances the clock by a little, so just under an
    // hour is left and the hour field goes away.
    m.TomatoClockAlamStartTime = app.clock.now();
    app.frame();
    EXPECT_EQ(app.textOf("AlarmWin/Time"), "59:59");
    m.TomatoClockAlamStartTime = app.clock.now().addSeconds(2);  // the clock was set back
    app.frame();
    // Two seconds more than the hour were left, less the time of one frame: 3601 whole seconds.
    // The time left is not capped at the length of the period.
    EXPECT_EQ(app.textOf("AlarmWin/Time"), "01:00:01");
}

TEST(FocusTimer, TheEndSequenceRunsInOrderAndLeavesTheTreeTimeAsItWas) {
    App app;
    app.start();
    tapMinutes(app, 5);
    // Changed after the tap on purpose. The record and the result window further down both show
    // tree 2, so the tree is taken when the period ends and not when it starts.
    model(app).TreeId = 2;
    app.seconds(299.5);
    const std::string last = app.textOf("TreeWin/TreeTime");
    EXPECT_EQ(last, "00:00");  // under a second left
    app.seconds(0.5);
    ModelManager& m = model(app);
    EXPECT_EQ(m.TomatoClockAlamTime, -1);
    EXPECT_EQ(app.audio.events(), (std::vector<std::string>{"oneshot alarm 0"})) << "the alarm plays once";
    EXPECT_EQ(m.TomatoClockAlamStartTimeToString, "");
    EXPECT_EQ(app.prefs.getInt("TomatoClockAlamTime"), -1);
    EXPECT_EQ(app.prefs.getString("TomatoClockAlamStartTimeToString"), "");
    EXPECT_TRUE(app.shown("AlarmResultWin"));
    EXPECT_TRUE(app.shown("AlarmResultWin/Content/TreeStage/Tree/Tree2"));
    EXPECT_FALSE(app.shown("AlarmResultWin/Content/TreeStage/Tree/Tree0"));
    EXPECT_EQ(app.textOf("AlarmWin/Time"), "00:00");
    EXPECT_EQ(app.textOf("TreeWin/TreeTime"), last);
    // Goes over all twelve duration buttons, from 5 to 60 minutes, since the end must switch off
    // the one that was on and leave the others off.
    for (int minutes = 5; minutes <= 60; minutes += 5)
        EXPECT_FALSE(app.get<TomatoClockSwitch>("AlarmTimeSettingWin/Min" + std::to_string(minutes))->SwitchState);
    // The record is written first, and only then are the settings logged and saved as idle: a
    // crash in between leaves a period that ends again and finds its record.
    const size_t printed = indexOf(app, "modelManager.TomatoClockAlamTime:-1");
    const size_t added = indexOf(app, "保存成功");
    // Proves that the idle line was logged at all, as indexOf() gives the size for an absent line.
    // The two comparisons after it then also prove that their own lines exist, because each must
    // lie before one that was found.
    ASSERT_LT(printed, app.log.lines().size());
    EXPECT_LT(added, printed);
    EXPECT_LT(indexOf(app, "TomatoClockSwitch: modelManager.TomatoClockAlamTime:5   SwitchState:True"), added);
    auto rec = AlarmRecordList::fromJson(app.files.files.at("AlarmRecordList.json"));
    ASSERT_TRUE(rec);
    ASSERT_EQ(rec->data.size(), 1u);
    // The start of the period, at the whole second, and not the moment it ended five minutes
    // later.
    EXPECT_EQ(rec->data[0].StartTime, "12/22/2026 9:06:00 PM");
    EXPECT_EQ(rec->data[0].Time, "5");
    EXPECT_EQ(rec->data[0].TreeId, "2");
    // Idle from here on: no second end.
    app.seconds(2);
    EXPECT_EQ(app.countLog("AlarmRecordList AddRecord"), 1);
}

// The result window's button does what it says: it closes the window and offers the durations,
// from the main screen as well as from a window left open.
TEST(FocusTimer, PlantAnotherOpensTheFocusTimeWindow) {
    App app;
    app.start();
    tapMinutes(app, 5);
    // Closed here so that the window found open at the end can only have been opened by the result
    // window's button.
    ui(app).CloseAlarmTimeSettingWin();
    // The period lasts 300 seconds; the other 0.6 let the result window finish its slide before
    // the tap.
    app.seconds(300.6);
    ASSERT_TRUE(app.shown("AlarmResultWin"));
    ASSERT_FALSE(app.shown("AlarmTimeSettingWin"));
    app.tap("AlarmResultWin/PlantBtnText");
    app.seconds(0.6);
    EXPECT_FALSE(app.shown("AlarmResultWin"));
    EXPECT_TRUE(app.shown("AlarmTimeSettingWin"));
    app.tap("AlarmTimeSettingWin/Min10");
    EXPECT_EQ(model(app).TomatoClockAlamTime, 10);
}

TEST(FocusTimer, CancelFreezesTheLabelsAndSwitchingStartsAfresh) {
    App app;
    app.start();
    tapMinutes(app, 10);
    app.seconds(30);
    // The second tap on the running duration cancels it. The window is still open, so no slide
    // takes time away.
    tapMinutes(app, 10);
    const std::string frozen = app.textOf("AlarmWin/Time");
    // 600 seconds less 30 would be exactly 09:30; the little time the tap itself takes brings it
    // just below, and the fraction is dropped.
    EXPECT_EQ(frozen, "09:29");
    EXPECT_EQ(model(app).TomatoClockAlamTime, -1);
    EXPECT_EQ(app.prefs.getString("TomatoClockAlamStartTimeToString"), "");
    // Longer than the whole 10 minutes, so a period that was still running unseen would have ended
    // by now, with a sound, a record and the result window.
    app.seconds(700);
    EXPECT_EQ(app.textOf("AlarmWin/Time"), frozen);
    EXPECT_FALSE(app.shown("AlarmResultWin"));
    EXPECT_EQ(app.countLog("AlarmRecordList AddRecord"), 0);
    EXPECT_TRUE(app.audio.events().empty());

    tapMinutes(app, 10);
    app.seconds(120);
    tapMinutes(app, 25);
    const DateTime started = model(app).TomatoClockAlamStartTime;
    EXPECT_EQ(model(app).TomatoClockAlamTime, 25);
    EXPECT_FALSE(app.get<TomatoClockSwitch>("AlarmTimeSettingWin/Min10")->SwitchState);
    EXPECT_FALSE(app.shown("AlarmTimeSettingWin/Min10/SwitchOnBtn"));
    EXPECT_TRUE(app.get<TomatoClockSwitch>("AlarmTimeSettingWin/Min25")->SwitchState);
    // The first period had 480 seconds left at the switch. Waiting 600 passes its old end, so this
    // would show if the switch had kept the former start or length.
    app.seconds(10 * 60);
    EXPECT_EQ(model(app).TomatoClockAlamTime, 25) << "the 25 minutes count from the switch";
    EXPECT_EQ(model(app).TomatoClockAlamStartTime, started);
}

TEST(FocusTimer, TheClockSetForwardPastTheEndEndsItAtTheNextFrame) {
    App app;
    app.start();
    tapMinutes(app, 45);
    // Only the clock moves, to one minute past the end, and one frame follows. The end must come
    // from comparing times, since a count of frames or elapsed seconds would still have about 45
    // minutes to go.
    app.clock.set(app.clock.now().addMinutes(46));
    app.frame();
    EXPECT_EQ(model(app).TomatoClockAlamTime, -1);
    EXPECT_TRUE(app.shown("AlarmResultWin"));
    EXPECT_EQ(app.countLog("AlarmRecordList AddRecord"), 1);
}

// The stage table: R whole seconds left of a period of `minutes`.
TEST(TreeGrowth, StagesFollowTheRemainingTime) {
    // `before` is the stage shown beforehand and `stage` the one expected after. The period is cut
    // into fifths: for 5 minutes, 240 seconds or more left keep the stage as it was, 180 to 239
    // give stage 0, 120 to 179 stage 1, 60 to 119 stage 2, 1 to 59 stage 3, and 0 or less stage 4.
    // For 25 minutes the limits are 1200, 900, 600 and 300.
    struct Case {
        int minutes, R, before, stage;
    } cases[] = {
        {5, 300, 3, 3}, {5, 240, 3, 3}, {5, 239, 3, 0}, {5, 180, 4, 0}, {5, 179, 0, 1}, {5, 120, 0, 1},
        {5, 119, 0, 2}, {5, 60, 0, 2},  {5, 59, 0, 3},  {5, 1, 0, 3},   {5, 0, 0, 4},   {5, -3, 0, 4},
        {25, 1500, 2, 2}, {25, 1200, 1, 1}, {25, 1199, 3, 0}, {25, 900, 0, 0}, {25, 899, 0, 1},
        {25, 600, 0, 1}, {25, 599, 0, 2},   {25, 300, 0, 2},  {25, 299, 0, 3}, {25, 1, 0, 3},   {25, 0, 0, 4},
        {5, 400, 1, 1},  // the clock set back: more than the period left, the stage stays
    };
    App app;
    app.start();
    ui(app).OpenTreeWin();
    app.seconds(0.6);
    AlarmTree* growth = app.get<AlarmTree>("TreeWin/Tree0");
    ModelManager& m = model(app);
    for (const Case& c : cases) {
        m.TomatoClockAlamTime = -1;
        // Puts the display into a known state with just the one stage active, so that a case which
        // keeps its stage can be told from one that sets it.
        for (int s = 0; s < 5; ++s) app.node("TreeWin/Tree0/TreeLevels/Stage" + std::to_string(s))->setActive(s == c.before);
        // For 5 minutes and R 239 the start becomes now less 60.5 seconds, which leaves 239.5 and
        // so 239 whole seconds.
        m.TomatoClockAlamTime = c.minutes;
        // Half a second more than R: R counts whole seconds, fractions dropped.
        m.TomatoClockAlamStartTime = app.clock.now().addMilliseconds(int64_t(c.R) * 1000 + 500 - c.minutes * 60000LL);
        // Without the half second, R 0 means that the period ends exactly now, and -3 that it
        // ended three full seconds ago. The extra 500 ms would leave the period of R 0 still
        // running.
        if (c.R <= 0) m.TomatoClockAlamStartTime = app.clock.now().addMilliseconds(int64_t(c.R) * 1000 - c.minutes * 60000LL);
        // Called directly, as app.frame() would move the clock and let a period with nothing left
        // end before its stage is read.
        growth->setTreeDisplay();
        EXPECT_EQ(shownStage(app), c.stage) << c.minutes << " min, R " << c.R;
    }
}

TEST(TreeGrowth, TheRingDrainsAndIdleShowsTheSproutWithTheRingKept) {
    App app;
    app.start();
    tapMinutes(app, 20);
    ui(app).CloseAlarmTimeSettingWin();
    app.seconds(0.6);
    ui(app).OpenTreeWin();
    app.seconds(0.6);
    // The two slides take about 1.2 of 1200 seconds, so the fill is near 0.999. The tolerance of
    // 0.002 stands for 2.4 seconds.
    EXPECT_NEAR(ringFill(app), 1.0f, 0.002f);
    for (double f : {0.75, 0.5, 0.25}) {
        // Moves the start back so that the share f is left: for 0.75, 5 of the 20 minutes are gone
        // and 15 remain.
        model(app).TomatoClockAlamStartTime = app.clock.now().addMinutes(-20 * (1 - f));
        app.frame();
        EXPECT_NEAR(ringFill(app), f, 0.002) << f;
    }
    // A quarter of 20 minutes is 300 seconds. A fifth is 240, so this lies between 240 and 479,
    // the range of stage 2.
    EXPECT_EQ(shownStage(app), 2);
    tapMinutes(app, 20);  // cancel
    app.frame();
    EXPECT_EQ(shownStage(app), 0);
    // Still the fill from the last running moment. The 0.6 seconds in which the window slid open
    // before the cancelling tap change it by only 0.0005.
    EXPECT_NEAR(ringFill(app), 0.25f, 0.002f);
}

TEST(TreeGrowth, ChoosingAnotherTreeShowsItAtOnceAndTheResultLooksItUpWhenItOpens) {
    App app;
    app.start();
    ui(app).OpenTreeWin();
    app.seconds(0.6);
    EXPECT_TRUE(app.shown("TreeWin/TreeStage/Tree0"));
    // Setting the model alone is not enough for the tree window; SetTreeImage() carries the choice
    // over to it.
    model(app).TreeId = 6;
    ui(app).SetTreeImage();
    EXPECT_TRUE(app.shown("TreeWin/TreeStage/Tree6"));
    EXPECT_FALSE(app.shown("TreeWin/TreeStage/Tree0"));
    EXPECT_TRUE(app.log.contains("modelManager.TreeId:  6"));
    model(app).TreeId = 4;
    ui(app).OpenAlarmResultWin();
    EXPECT_TRUE(app.shown("AlarmResultWin/Content/TreeStage/Tree/Tree4"));
    EXPECT_TRUE(app.shown("TreeWin/TreeStage/Tree6")) << "the tree window follows only SetTreeImage";
}

TEST(FocusTimer, NoAlarmSoundChosenEndsThePeriodInSilence) {
    App app;
    app.start();
    // With -1 no sound is played, but the rest of the end sequence, the window and the record,
    // must still run.
    model(app).AlmClipId = -1;
    tapMinutes(app, 5);
    app.seconds(301);
    EXPECT_TRUE(app.shown("AlarmResultWin"));
    EXPECT_TRUE(app.audio.events().empty());
    EXPECT_EQ(app.countLog("AlarmRecordList AddRecord"), 1);
}

TEST(TreeChoice, ATapChoosesTheTreeShowsItAndSavesItAndTheChosenOneStays) {
    App app;
    app.start();
    ui(app).OpenTreeWin();
    app.seconds(0.6);
    ui(app).OpenTreeSettingWin();
    app.seconds(0.6);
    EXPECT_EQ(app.textOf("TreeSettingWin/title"), "Choose a tree");
    EXPECT_EQ(app.textOf("AlarmTreeSettingWin/0/Text"), "Pine");
    EXPECT_EQ(app.textOf("AlarmTreeSettingWin/7/Text"), "Ginkgo");
    EXPECT_TRUE(app.shown("AlarmTreeSettingWin/0/TreeSettingSwitch/SwitchOnBtn"));
    app.tap("AlarmTreeSettingWin/3/TreeSettingSwitch");
    EXPECT_EQ(model(app).TreeId, 3);
    EXPECT_EQ(app.prefs.getInt("TreeId"), 3);
    EXPECT_TRUE(app.log.contains("modelManager.TreeId:3"));
    EXPECT_TRUE(app.shown("AlarmTreeSettingWin/3/TreeSettingSwitch/SwitchOnBtn"));
    EXPECT_FALSE(app.shown("AlarmTreeSettingWin/0/TreeSettingSwitch/SwitchOnBtn"));
    EXPECT_TRUE(app.node("TreeWin/TreeStage/Tree3")->activeSelf());
    EXPECT_FALSE(app.node("TreeWin/TreeStage/Tree0")->activeSelf());
    // Counted before the second tap, so that the checks below see just what that tap adds.
    const int saves = app.countLog("SetData"), clicks = app.countLog("SwitchBtnClick");
    app.tap("AlarmTreeSettingWin/3/TreeSettingSwitch");
    // A tap on the tree already chosen leaves it chosen, unlike a duration button, where it
    // cancels. It still counts as one click and one save.
    EXPECT_EQ(model(app).TreeId, 3);
    EXPECT_TRUE(app.shown("AlarmTreeSettingWin/3/TreeSettingSwitch/SwitchOnBtn"));
    EXPECT_EQ(app.countLog("SetData"), saves + 1);
    EXPECT_EQ(app.countLog("SwitchBtnClick"), clicks + 1);
    // Opening the window again re-marks it from the setting.
    ui(app).CloseTreeSettingWin();
    app.seconds(0.6);
    // Changed while the window is closed and without a tap, so that only the opening can move the
    // mark from tree 3 to tree 6.
    model(app).TreeId = 6;
    ui(app).OpenTreeSettingWin();
    EXPECT_TRUE(app.node("AlarmTreeSettingWin/6/TreeSettingSwitch/SwitchOnBtn")->activeSelf());
    EXPECT_FALSE(app.node("AlarmTreeSettingWin/3/TreeSettingSwitch/SwitchOnBtn")->activeSelf());
}

TEST(FocusCaptions, TheFocusWindowsFollowTheDisplayLanguage) {
    App app;
    // The settings are put into the store before the start, so the captions must come out in
    // Chinese without any later change of language.
    app.prefs.setInt("IsFirstOpen", 1);
    app.prefs.setString("DisplayLanguage", "Chinese");
    app.prefs.setInt("Time24Mode", 1);
    app.start();
    EXPECT_EQ(app.textOf("AlarmTimeSettingWin/title"), "专注时长");
    EXPECT_EQ(app.textOf("AlarmResultWin/title"), "专注完成");
    EXPECT_EQ(app.textOf("AlarmRecordListWin/title"), "专注记录");
    EXPECT_EQ(app.textOf("AlarmRecordListWin/NoRecordTips"), "还没有专注记录。完成一次专注，它的树就会长在这里。");
    EXPECT_EQ(app.textOf("AlarmTimeSettingWin/Min35/SwitchOffBtn/Unit"), "分钟");
    EXPECT_EQ(app.textOf("TreeWin/OpenAlarmRecordListWin"), "记录");
    tapMinutes(app, 5);
    app.seconds(301);
    auto rec = AlarmRecordList::fromJson(app.files.files.at("AlarmRecordList.json"));
    ASSERT_TRUE(rec && rec->data.size() == 1);
    // The record is written in the Chinese general form, year first and with a 24-hour time. The
    // row checked below reads the same text back and shows it in the form of the display.
    EXPECT_EQ(rec->data[0].StartTime, "2026/12/22 21:06:00");
    // Rows are made when the list shows.
    app.tap("AlarmResultWin/PlantBtnText");
    ui(app).OpenAlarmRecordListWin();
    app.seconds(0.6);
    EXPECT_EQ(app.textOf("AlarmRecordListWin/Row0/TimeBetween"), "12月22日 周二   21:06 \u2013 21:11");
    EXPECT_EQ(app.textOf("AlarmRecordListWin/Row0/Dec"), "5 分钟");
}

TEST(FocusRestart, APeriodGoesOnAcrossARestart) {
    App app;
    app.start();
    tapMinutes(app, 25);
    const DateTime started = model(app).TomatoClockAlamStartTime;
    app.seconds(300);
    app.restart();
    EXPECT_EQ(model(app).TomatoClockAlamTime, 25);
    // The saved text holds whole seconds, so the start comes back with its milliseconds cut off;
    // the integer division does the same to the expected value.
    EXPECT_EQ(model(app).TomatoClockAlamStartTime, DateTime::fromMilliseconds(started.milliseconds() / 1000 * 1000));
    app.seconds(1);
    // 301 seconds after the tap would leave 19:59. The tap came about 0.6 seconds after 21:06:00
    // and the restored start lost that fraction, so about 1198.4 seconds are left.
    EXPECT_EQ(app.textOf("AlarmWin/Time"), "19:58");
    EXPECT_FALSE(app.shown("AlarmResultWin"));
    EXPECT_TRUE(app.log.contains("focus period of 25 minutes goes on, started 2026-12-22T21:06:00"));
}

TEST(FocusRestart, APeriodThatRanOutWhileClosedEndsWithItsTrueStart) {
    App app;
    app.start();
    tapMinutes(app, 5);
    app.restart();
    // The 5 minutes run out during this jump. No frame is asked for before the restart, so the end
    // falls to the newly started app, which has only the saved start to go by.
    app.clock.set(app.clock.now().addMinutes(90));
    app.restart();
    app.frame();
    EXPECT_TRUE(app.shown("AlarmResultWin"));
    auto rec = AlarmRecordList::fromJson(app.files.files.at("AlarmRecordList.json"));
    ASSERT_TRUE(rec && rec->data.size() == 1);
    EXPECT_EQ(rec->data[0].StartTime, "12/22/2026 9:06:00 PM");
    EXPECT_EQ(model(app).TomatoClockAlamTime, -1);
}

TEST(FocusRestart, ARunningPeriodWithoutAReadableStartIsCancelledWithoutARecord) {
    // No start at all, text that is not a date, and a date in the right form with a month 13.
    for (const char* slot : {"", "yesterday", "2026-13-01T00:00:00"}) {
        App app;
        app.prefs.setInt("IsFirstOpen", 1);
        app.prefs.setInt("TomatoClockAlamTime", 25);
        app.prefs.setString("TomatoClockAlamStartTimeToString", slot);
        app.start();
        app.frames(2);
        EXPECT_EQ(model(app).TomatoClockAlamTime, -1) << slot;
        EXPECT_EQ(app.prefs.getInt("TomatoClockAlamTime"), -1) << slot;
        EXPECT_FALSE(app.shown("AlarmResultWin")) << slot;
        EXPECT_EQ(app.countLog("AlarmRecordList AddRecord"), 0) << slot;
        EXPECT_TRUE(app.log.contains("has no readable start")) << slot;
    }
}

TEST(FocusRestart, TheTreeChoiceLastsAndAStoredTreeThatDoesNotExistFallsBackToTheFirst) {
    App app;
    app.start();
    model(app).TreeId = 5;
    // The direct change of TreeId is only in memory; SetData() writes it to the store, where the
    // restart finds it.
    app.scene().findComponent<DataManager>("DataManager")->SetData();
    app.restart();
    EXPECT_EQ(model(app).TreeId, 5);
    app.prefs.setInt("TreeId", 42);
    app.restart();
    EXPECT_EQ(model(app).TreeId, 0);
    // The replacement is saved as well, so the store does not keep 42 for the next start.
    EXPECT_EQ(app.prefs.getInt("TreeId"), 0);
    EXPECT_TRUE(app.log.contains("tree 42 does not exist"));
}

}  // namespace
}  // namespace grove::test

namespace grove::test {
namespace {

// The tree window reads as idle whenever no period runs: faint time, a faint full ring in place
// of the progress ring (which keeps its fill), and the hint; a running period shows none of it.
TEST(FocusTimerLook, TheTreeWindowLooksIdleWhileNoPeriodRuns) {
    App app;
    app.start();
    ui(app).OpenTreeWin();
    app.seconds(0.6);
    const std::string kind = "TreeWin/Tree" + std::to_string(model(app).TreeId);
    // The progress ring is hidden by an alpha of 0, which leaves its fill in place for ringFill()
    // to read.
    auto progressAlpha = [&] { return app.get<Image>(kind + "/treeCircleBg")->color().a; };
    auto timeAlpha = [&] { return app.get<Label>("TreeWin/TreeTime")->color().a; };
    struct Seen {
        bool hint, idleRing;
        float progress, time;
    };
    // Takes all four values at one moment, so that the idle, running and cancelled looks can be
    // compared after the app has moved on.
    auto seen = [&] { return Seen{app.shown("TreeWin/IdleHint"), app.shown(kind + "/IdleRing"), progressAlpha(), timeAlpha()}; };

    const Seen idle = seen();
    EXPECT_TRUE(idle.hint);
    EXPECT_EQ(app.textOf("TreeWin/IdleHint"), "Choose a focus time to start");
    EXPECT_TRUE(idle.idleRing);
    EXPECT_EQ(idle.progress, 0);

    tapMinutes(app, 5);
    app.seconds(100);
    const Seen running = seen();
    EXPECT_FALSE(running.hint);
    EXPECT_FALSE(running.idleRing);
    EXPECT_GT(running.progress, 0.5f);
    EXPECT_LT(idle.time, running.time * 0.8f);
    // 100 of 300 seconds are gone, so about 0.67 is left. The same limit after the cancel tells a
    // kept fill from one set back to 1.
    EXPECT_LT(ringFill(app), 0.75f);

    tapMinutes(app, 5);  // cancelled
    app.frame();
    const Seen cancelled = seen();
    EXPECT_TRUE(cancelled.hint);
    EXPECT_TRUE(cancelled.idleRing);
    EXPECT_EQ(cancelled.progress, 0);
    EXPECT_EQ(cancelled.time, idle.time);
    EXPECT_LT(ringFill(app), 0.75f) << "the progress ring keeps its last fill, unseen";

    // Finished: idle again.
    tapMinutes(app, 5);
    app.seconds(301);
    EXPECT_EQ(model(app).TomatoClockAlamTime, -1);
    EXPECT_TRUE(seen().hint);
    EXPECT_EQ(seen().progress, 0);

    // In Chinese, the hint is the word table's.
    model(app).DisplayLanguage = "Chinese";
    // Fills the captions again in the language now set in the model.
    ui(app).intUI();
    EXPECT_EQ(app.textOf("TreeWin/IdleHint"), "选择专注时长即可开始");
}

}  // namespace
}  // namespace grove::test
