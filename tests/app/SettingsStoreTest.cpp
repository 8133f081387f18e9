/*
 * Follows the settings between memory and the preference store: what a first start writes, when
 * stored values are replaced, what survives a restart, and what a failed write leaves undone. The
 * tests change ModelManager fields directly, save with DataManager's SetData or a button tap, and
 * then read either the store or the model again. A field changed in memory does not reach the
 * store until a save runs.
 */
#include "AppFixture.hpp"
#include "settings/DataManager.hpp"
#include "settings/ModelManager.hpp"
#include "screen/UIManager.hpp"

namespace grove::test {
namespace {

// These names are the stored format, spelling included: a renamed key would no longer find the
// value saved under the old one. The order matters too, both for the first write and for the lines
// printdata logs.
const std::vector<std::string> kStoredKeys = {
    "IsFirstOpen", "ClockStyleId", "Time24Mode", "FlipClcokMode", "ShowSecondMode", "ShowWeek", "ShowDay",
    "ShowCardLine", "ShowAlarm", "ShowAphorism", "TomatoClockAlamTime", "TomatoClockAlamStartTimeToString",
    "AlmClipId", "BgmClipId", "FontId", "FontColorId", "BgColorId", "BgImageId", "TimeBgColorId", "DisplayLanguage"};

ModelManager& model(App& app) { return *app.scene().findComponent<ModelManager>("ModelManager"); }

TEST(SettingsStore, FirstStartStoresTheDefaultsInKeyOrder) {
    App app;
    app.start();
    // The first write of the run is the whole record, in the fixed order.
    ASSERT_GE(app.prefs.writes.size(), kStoredKeys.size());
    // The size check above makes taking 20 entries valid. Later writes, such as TreeId and the
    // second save, may follow them.
    EXPECT_EQ(std::vector<std::string>(app.prefs.writes.begin(), app.prefs.writes.begin() + 20), kStoredKeys);
    const std::map<std::string, int> ints = {{"IsFirstOpen", 1},   {"TomatoClockAlamTime", -1}, {"BgmClipId", -1},
                                             {"FontId", 2},        {"BgColorId", 1},            {"TimeBgColorId", 2},
                                             {"ClockStyleId", 0},  {"Time24Mode", 1},           {"FlipClcokMode", 1},
                                             {"ShowSecondMode", 1}, {"AlmClipId", 0},           {"BgImageId", 0}};
    for (auto& [k, v] : ints) EXPECT_EQ(app.prefs.getInt(k), v) << k;
    EXPECT_TRUE(app.prefs.hasKey("TomatoClockAlamStartTimeToString"));
    EXPECT_EQ(app.prefs.getString("TomatoClockAlamStartTimeToString"), "");
    // The store knows this setting only as FlipClcokMode; a second spelling would split it over
    // two keys.
    EXPECT_FALSE(app.prefs.hasKey("FlipClockMode"));
    EXPECT_EQ(app.prefs.getInt("TreeId"), 0) << "kept under its own key after the twenty";
    for (const char* notStored : {"ShowUI", "AlarmDec", "StyleID", "TomatoClockAlamStartTime"})
        EXPECT_FALSE(app.prefs.hasKey(notStored)) << notStored;
    // The defaults, then the language choice, which saves on every start.
    EXPECT_EQ(app.countLog("SetData"), 2);
    EXPECT_EQ(app.countLog("ModelManager Start"), 1);
}

TEST(SettingsStore, AStoreNotMarkedAsWrittenIsOverwrittenByTheDefaults) {
    App app;
    // The flag reads against its name: 1 marks a store that has been written, and 0 makes the
    // start replace what is there, so the 5 and 0 set below must not survive.
    app.prefs.setInt("IsFirstOpen", 0);
    app.prefs.setInt("FontId", 5);
    app.prefs.setInt("FlipClcokMode", 0);
    app.start();
    EXPECT_EQ(app.prefs.getInt("FontId"), 2);
    EXPECT_EQ(app.prefs.getInt("FlipClcokMode"), 1);
    EXPECT_EQ(model(app).FontId, 2);
    // What the defaults replaced was kept aside first; an empty store has nothing to keep.
    ASSERT_EQ(app.prefs.keptAside().size(), 1u);
    // The kept text still has the old 0, which shows that the copy was taken before the defaults
    // set the flag to 1.
    EXPECT_NE(app.prefs.keptAside()[0].find("\"IsFirstOpen\" (\"0\")"), std::string::npos) << app.prefs.keptAside()[0];
    App fresh(false);
    fresh.start();
    EXPECT_TRUE(fresh.prefs.keptAside().empty());
}

TEST(SettingsStore, ARestartKeepsStoredSettingsAndResetsTheOthers) {
    App app;
    app.start();
    ModelManager& m = model(app);
    m.FlipClcokMode = 0;
    m.FontId = 4;
    m.DisplayLanguage = "Chinese";
    m.TreeId = 3;
    // ShowUI and AlarmDec have no stored key, so the save below leaves them out and the restart
    // must bring back 1 and an empty text.
    m.ShowUI = 0;
    m.AlarmDec = "reading";
    app.scene().findComponent<DataManager>("DataManager")->SetData();
    app.restart();
    // Looked up again, so that the checks read the component the restarted app uses and not the
    // reference taken before.
    ModelManager& again = model(app);
    EXPECT_EQ(again.FlipClcokMode, 0);
    EXPECT_EQ(again.FontId, 4);
    EXPECT_EQ(again.DisplayLanguage, "Chinese");
    EXPECT_EQ(again.TreeId, 3) << "the tree choice lasts";
    EXPECT_EQ(again.ShowUI, 1);
    EXPECT_EQ(again.AlarmDec, "");
    EXPECT_EQ(again.TomatoClockAlamStartTime, DateTime());
}

TEST(SettingsStore, PrintdataLogsEveryStoredFieldInOrder) {
    App app;
    app.start();
    // Set in memory without a save, so the last logged line is known whatever language the start
    // chose.
    model(app).DisplayLanguage = "English";
    // Throws away the lines of the start, so the next takeNew returns only what printdata logs.
    app.log.takeNew();
    app.scene().findComponent<DataManager>("DataManager")->printdata();
    const auto lines = app.log.takeNew();
    // Must stop the test on a wrong count, as the fixed indexes below would otherwise run past the
    // end. Each index is the key's place in kStoredKeys, for example 3 for FlipClcokMode.
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[0], "modelManager.IsFirstOpen:1");
    EXPECT_EQ(lines[3], "modelManager.FlipClcokMode:1");
    EXPECT_EQ(lines[10], "modelManager.TomatoClockAlamTime:-1");
    EXPECT_EQ(lines[11], "modelManager.TomatoClockAlamStartTimeToString:");
    EXPECT_EQ(lines[19], "modelManager.DisplayLanguage:English");
}

TEST(SettingsStore, AFailedWriteEndsTheHandlerAndKeepsTheNewValuesInMemory) {
    App app;
    app.start();
    app.prefs.setFailWrites(true);
    // A start may log errors of its own, so only the increase counts.
    const int errorsBefore = int(app.log.errors().size());
    app.tap("RefreshBtn");
    auto* ui = app.scene().findComponent<UIManager>("UIManager");
    EXPECT_GT(int(app.log.errors().size()), errorsBefore) << "the failed save is logged";
    EXPECT_EQ(ui->RandomRefreshUICount, 0) << "the steps after the failed save did not run";
    EXPECT_EQ(app.countLog("showVideo"), 0);
    app.prefs.setFailWrites(false);
    app.tap("RefreshBtn");
    // The same tap now gets past the save, and the count of 1 shows that the failed tap added
    // nothing.
    EXPECT_EQ(ui->RandomRefreshUICount, 1);
}

}  // namespace
}  // namespace grove::test
