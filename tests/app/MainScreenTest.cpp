/*
 * Runs the whole app in the fixture and checks the main screen: starting, the clock face shown,
 * the button bar, the random look, the privacy notice and quitting. Each test builds its own App
 * and puts any stored values in place before start(), because they are read there. It then taps
 * nodes or calls UIManager directly; a value written straight to ModelManager is followed by a
 * UIManager step such as intUI() that puts it on the screen. Results are read from the nodes, the
 * stored preferences and the log. App(false) is a start with the privacy notice not yet accepted.
 */
#include <set>

#include "AppFixture.hpp"
#include "appearance/ColorManager.hpp"
#include "faces/timeManager.hpp"
#include "engine/Image.hpp"
#include "screen/UIManager.hpp"
#include "settings/DataManager.hpp"
#include "settings/ModelManager.hpp"

namespace grove::test {
namespace {

ModelManager& model(App& app) { return *app.scene().findComponent<ModelManager>("ModelManager"); }
UIManager& ui(App& app) { return *app.scene().findComponent<UIManager>("UIManager"); }

// Matches whole lines only. A missing line gives the size of the list, so "less than size" in a
// check means the line was found.
size_t indexOf(const std::vector<std::string>& lines, const std::string& line) {
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == line) return i;
    return lines.size();
}

TEST(MainScreen, StartsInOrderAndKeepsTheScreenAwake) {
    App app;
    // Marks the record as already written. Without it the first-start rule would reset the look
    // and the stored face 1 would not survive.
    app.prefs.setInt("IsFirstOpen", 1);
    app.prefs.setInt("ClockStyleId", 1);
    app.start();
    const auto& lines = app.log.lines();
    // The store had loaded when the controller applied the settings: the stored face shows.
    EXPECT_TRUE(app.shown("HMWin"));
    EXPECT_FALSE(app.shown("HMSWin"));
    EXPECT_LT(indexOf(lines, "IsShowPrivacyWin"), lines.size());
    EXPECT_TRUE(app.device.screenKeptAwake());
    EXPECT_EQ(ui(app).modelManager, &model(app));
    EXPECT_NE(ui(app).dataManager, nullptr);
    EXPECT_FALSE(app.shown("SafeMaskWin"));
}

struct FaceCase {
    int id;
    const char* face;
};

TEST(MainScreen, ClockStyleShowsExactlyOneFace) {
    const char* faces[] = {"HMSWin", "HMWin", "SimpleNumWin", "SimpleClockWin", "SimpleClock2Win", "HMWin1", "HMSWin2"};
    // Numbers 0 to 6 each have their own face; 7, -1 and 99 lie outside the range and fall back to
    // HMSWin.
    const FaceCase cases[] = {{0, "HMSWin"},         {1, "HMWin"},   {2, "SimpleNumWin"}, {3, "SimpleClockWin"},
                              {4, "SimpleClock2Win"}, {5, "HMWin1"}, {6, "HMSWin2"},      {7, "HMSWin"},
                              {-1, "HMSWin"},        {99, "HMSWin"}};
    App app;
    app.start();
    for (const auto& c : cases) {
        model(app).ClockStyleId = c.id;
        ui(app).intUI();
        // All seven faces are checked for every number. The cases share one App, so a face left on
        // by the previous case would fail here.
        for (const char* f : faces) EXPECT_EQ(app.shown(f), std::string(f) == c.face) << c.id << " " << f;
    }
}

TEST(MainScreen, AHandEditedStoreOutOfRangeStillStarts) {
    App app;
    app.prefs.setInt("IsFirstOpen", 1);
    app.prefs.setInt("ClockStyleId", 42);
    app.prefs.setInt("FlipClcokMode", 7);
    app.start();
    // Lets the frames run for a while, so the odd flip mode also passes through the code that
    // works on every frame and not just through the start.
    app.seconds(2);
    EXPECT_TRUE(app.shown("HMSWin"));
    EXPECT_EQ(model(app).ClockStyleId, 42) << "values are taken as stored";
}

TEST(MainScreen, ButtonBarToggleSavesAndComesBackAfterARestart) {
    App app;
    app.start();
    const char* bar[] = {"SettingBtn", "BgmBtn", "RefreshBtn", "MyStyleIDBtn"};
    // This does not lower the counts: the check below still finds the two saves made by the start.
    app.log.takeNew();
    ui(app).showUIBtnClick();
    for (const char* b : bar) EXPECT_FALSE(app.shown(b)) << b;
    EXPECT_EQ(model(app).ShowUI, 0);
    // The first start's two saves (defaults, language choice) and the toggle's.
    EXPECT_EQ(app.countLog("SetData"), 3);
    ui(app).showUIBtnClick();
    for (const char* b : bar) EXPECT_TRUE(app.shown(b)) << b;
    // Hidden once more before the restart, so that a visible bar afterwards cannot simply be the
    // state that was saved last.
    ui(app).showUIBtnClick();
    app.restart();
    for (const char* b : bar) EXPECT_TRUE(app.shown(b)) << b;
}

TEST(MainScreen, RandomLookStaysInItsRangesAndLeavesTheRestAlone) {
    App app;
    app.start();
    ModelManager& m = model(app);
    // These three stand for the settings outside the look; they are compared again after all the
    // presses.
    m.ShowAlarm = 0;
    m.BgmClipId = 4;
    m.DisplayLanguage = "Chinese";
    std::set<int> styles, fonts, colours, images, flags;
    // Enough presses for every value of each range to turn up, which the exact comparisons below
    // rely on. The colours get three draws a press, 1800 in all for 25 values.
    for (int i = 0; i < 600; ++i) {
        ui(app).RandomRefreshUI();
        styles.insert(m.ClockStyleId);
        fonts.insert(m.FontId);
        colours.insert(m.FontColorId);
        colours.insert(m.BgColorId);
        colours.insert(m.TimeBgColorId);
        images.insert(m.BgImageId);
        for (int f : {m.Time24Mode, m.FlipClcokMode, m.ShowSecondMode, m.ShowWeek, m.ShowDay, m.ShowCardLine})
            flags.insert(f);
    }
    // Style 6, the face HMSWin2, is never drawn, although it can be chosen by number.
    EXPECT_EQ(styles, (std::set<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(fonts, (std::set<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(*colours.begin(), 0);
    EXPECT_EQ(*colours.rbegin(), 24);
    // With 0 as the lowest and 24 as the highest, a size of 25 means there is no gap between them.
    EXPECT_EQ(colours.size(), 25u);
    EXPECT_EQ(images, (std::set<int>{-1, 0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(flags, (std::set<int>{0, 1}));
    EXPECT_EQ(m.ShowAlarm, 0);
    EXPECT_EQ(m.BgmClipId, 4);
    EXPECT_EQ(m.DisplayLanguage, "Chinese");
    // Each press saved the record, with the drawn face.
    EXPECT_EQ(app.prefs.getInt("ClockStyleId"), m.ClockStyleId);
}

TEST(MainScreen, EverySixthRandomLookAsksForARewardedVideo) {
    App app;
    app.start();
    std::vector<int> asked;
    for (int press = 1; press <= 13; ++press) {
        // Compared with "greater than" afterwards, so a press counts once however many log lines
        // its request writes.
        const int before = app.countLog("showVideo");
        app.tap("RefreshBtn");
        if (app.countLog("showVideo") > before) asked.push_back(press);
    }
    // Thirteen presses show the step of six twice: 1, then 7, then 13. The very first press
    // already asks.
    EXPECT_EQ(asked, (std::vector<int>{1, 7, 13}));
    // The request reached the advertising layer with the scenario extra.
    EXPECT_TRUE(app.log.contains("Scenario"));
}

TEST(MainScreen, WithoutTheAdObjectTheCounterStillMoves) {
    App app;
    app.start();
    app.node("AdManager2")->destroy();
    app.frame();
    ui(app).RandomRefreshUI();
    EXPECT_EQ(ui(app).RandomRefreshUICount, 1);
    EXPECT_EQ(app.countLog("showVideo"), 0);
}

TEST(MainScreen, PrivacyNoticeOnTheFirstStartOnly) {
    App app(false);
    app.start();
    EXPECT_TRUE(app.shown("PrivacyWin"));
    EXPECT_EQ(app.get<UIManager>("UIManager")->MovingWin, nullptr) << "shown at once, without a slide";
    EXPECT_FALSE(app.shown("SafeMaskWin"));
    // It blocks the screen beneath it.
    const int saves = app.countLog("SetData");
    // A press that reached this button would save the record, so an unchanged save count shows
    // that the notice stopped the tap.
    app.tap("RefreshBtn");
    EXPECT_EQ(app.countLog("SetData"), saves);
    const int persists = app.prefs.persists;
    // Emptied so that the list holds only what closing the notice writes.
    app.prefs.writes.clear();
    app.tap("PrivacyWin/ClosePrivacyWin");
    EXPECT_FALSE(app.shown("PrivacyWin"));
    EXPECT_EQ(app.prefs.getInt("PrivacyAccepted"), 1);
    EXPECT_EQ(app.prefs.getInt("IsFirstOpen"), 1);
    EXPECT_EQ(app.get<ModelManager>("ModelManager")->PrivacyAccepted, 1);
    EXPECT_EQ(app.countLog("SetData"), saves + 1);
    EXPECT_EQ(app.prefs.persists, persists + 1) << "one write of the file for the whole record and the flag";
    // Places 0 to 19 hold the twenty keys, 20 the acceptance and 21 TreeId, which makes 22. An
    // assertion, because the next line reads place 20 and must not run on a shorter list.
    ASSERT_EQ(app.prefs.writes.size(), 22u);
    EXPECT_EQ(app.prefs.writes[20], "PrivacyAccepted") << "after the twenty keys, in the same write";
    EXPECT_EQ(app.prefs.writes.back(), "TreeId");
    app.restart();
    EXPECT_FALSE(app.shown("PrivacyWin"));
}

// The first-start rule resets the look, not the acceptance: a store whose record was never
// marked as written but that holds the flag does not ask again.
TEST(MainScreen, TheFirstStartRuleKeepsTheAcceptance) {
    App app(true);
    app.start();
    EXPECT_FALSE(app.shown("PrivacyWin"));
    EXPECT_EQ(app.prefs.getInt("PrivacyAccepted"), 1);
}

TEST(MainScreen, ClosingThePrivacyExplanationAlsoSlidesTheSettingsAway) {
    App app(false);
    app.start();
    // The settings window is opened under the notice so that there is something to slide away when
    // the explanation closes.
    ui(app).OpenSettingWin();
    app.seconds(0.6);
    app.tap("PrivacyWin/OpenPrivacyInstructionWin");
    app.seconds(0.6);
    EXPECT_TRUE(app.shown("PrivacyInstructionWin"));
    app.tap("PrivacyInstructionWin/ClosePrivacyInstructionWin");
    // Checked with no time passing after the tap: the explanation goes at once, while the settings
    // window needs its slide.
    EXPECT_FALSE(app.shown("PrivacyInstructionWin"));
    EXPECT_TRUE(app.shown("SettingWin")) << "still sliding out";
    app.seconds(0.6);
    EXPECT_FALSE(app.shown("SettingWin"));
}

// The look steps and the tree choice work from what the controller found when it started: the
// palette, the pictures and the tree options are not searched for by name on every call.
TEST(MainScreen, LookStepsUseWhatWasFoundAtStart) {
    App app;
    app.start();
    const ColorManager& palette = *app.scene().findComponent<ColorManager>("ColorManager");
    // Fetched before the renaming below, since the test itself could not find it by this name
    // afterwards.
    Node* pictures = app.node("BgImageWin");
    for (const char* name : {"ColorManager", "BgImageWin", "AlarmTreeSettingWin"})
        app.node(name)->setName(std::string("Moved") + name);
    model(app).BgColorId = 12;
    model(app).TimeBgColorId = 4;
    model(app).BgImageId = 3;
    ASSERT_NO_THROW(ui(app).SetTimeBgColor());
    ASSERT_NO_THROW(ui(app).SetBgImage());
    // The background colour was only written to the model, so one of the two calls above must
    // paint it as well as doing its own step.
    EXPECT_EQ(app.get<Image>("BgWin")->color(), palette.mycolor[12]);
    EXPECT_EQ(app.scene().findComponent<timeManager>("HMSWin")->TimeBg[0]->get<Image>()->color(), palette.mycolor[4]);
    EXPECT_TRUE(pictures->childByPath("3")->activeSelf());
    ASSERT_NO_THROW(ui(app).OpenTreeSettingWin());
    EXPECT_TRUE(app.shown("TreeSettingWin"));
}

TEST(MainScreen, QuitAsksThePlatformToEnd) {
    // The quit button sits inside the privacy notice, so the notice has to be on the screen for
    // this tap.
    App app(false);
    app.start();
    app.tap("PrivacyWin/QuitApp");
    EXPECT_TRUE(app.device.quitRequested());
}

}  // namespace
}  // namespace grove::test
