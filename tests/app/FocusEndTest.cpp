// The end of a focus period as one step: the record is written before the settings call the
// period over, a retry never doubles it, a record that cannot be written waits (and the user is
// told) until it can be, and no failing step makes the end repeat.
#include <cerrno>

#include "AppFixture.hpp"
#include "engine/ScrollView.hpp"
#include "focus/AlarmRecordList.hpp"
#include "platform/Utf8.hpp"
#include "screen/UIManager.hpp"
#include "settings/ModelManager.hpp"

namespace grove::test {
namespace {

constexpr const char* kFile = "AlarmRecordList.json";
constexpr const char* kStart = "12/22/2026 9:06:00 PM";

ModelManager& model(App& app) { return *app.scene().findComponent<ModelManager>("ModelManager"); }
UIManager& ui(App& app) { return *app.scene().findComponent<UIManager>("UIManager"); }
AlarmRecordList& records(App& app) { return *app.get<AlarmRecordList>("AlarmRecordListWin"); }

void tapMinutes(App& app, int minutes) {
    if (!app.shown("AlarmTimeSettingWin")) {
        ui(app).OpenAlarmTimeSettingWin();
        app.seconds(0.6);
    }
    app.tap("AlarmTimeSettingWin/Min" + std::to_string(minutes));
}

// The start times of the records in the file, in file order.
std::vector<std::string> starts(App& app) {
    std::vector<std::string> out;
    auto r = AlarmRecordList::fromJson(app.files.files.at(kFile));
    EXPECT_TRUE(r);
    if (r)
        for (auto& x : r->data) out.push_back(x.StartTime);
    return out;
}

TEST(FocusEnd, ARecordThatCannotBeWrittenWaitsIsToldAndIsWrittenOnceItCan) {
    App app;
    app.start();
    tapMinutes(app, 5);
    app.files.failWrites = ENOSPC;
    app.seconds(301);

    ModelManager& m = model(app);
    EXPECT_EQ(m.TomatoClockAlamTime, -1);
    EXPECT_EQ(app.prefs.getInt("TomatoClockAlamTime"), -1);
    EXPECT_TRUE(starts(app).empty());
    // The period is kept with the settings, in the same write that ends it.
    auto waiting = AlarmRecordList::fromJsonArray(app.prefs.getString("PendingRecords"));
    ASSERT_TRUE(waiting && waiting->size() == 1u) << app.prefs.getString("PendingRecords");
    EXPECT_EQ((*waiting)[0].StartTime, kStart);
    EXPECT_EQ((*waiting)[0].Time, "5");
    // The user is told, on the result window and with the notice.
    EXPECT_TRUE(app.shown("AlarmResultWin"));
    EXPECT_EQ(app.textOf("AlarmResultWin/ResultText"),
              "Your tree has grown, but the focus record could not be written. The period is kept and added as soon as "
              "it can be.");
    EXPECT_TRUE(app.shown("SaveNotice"));
    EXPECT_EQ(app.textOf("SaveNotice/Text"),
              "The focus record could not be written: this period is kept and added when it can be (the disk is full)");

    // Not tried again every frame, and never as a second end.
    app.seconds(5);
    EXPECT_EQ(app.countLog("AlarmRecordList AddRecord"), 1);
    EXPECT_EQ(app.audio.events().size(), 1u);

    // Once the file can be written, the next try (within a minute) writes it, once.
    app.files.failWrites = 0;
    app.seconds(60);
    EXPECT_EQ(starts(app), std::vector<std::string>{kStart});
    EXPECT_EQ(m.PendingRecords, "");
    EXPECT_EQ(app.prefs.getString("PendingRecords"), "");
    app.seconds(120);
    EXPECT_EQ(starts(app), std::vector<std::string>{kStart});

    // The next period that ends says it is in the record.
    app.tap("AlarmResultWin/PlantBtnText");
    app.seconds(0.6);
    app.tap("AlarmTimeSettingWin/Min5");
    app.seconds(301);
    EXPECT_EQ(app.textOf("AlarmResultWin/ResultText"), "Your tree has grown. It is in your focus record now.");
    EXPECT_EQ(starts(app).size(), 2u);
}

TEST(FocusEnd, WaitingRecordsAreWrittenAtTheNextStartInTheOrderTheyEnded) {
    App app;
    app.start();
    app.files.failWrites = EACCES;
    tapMinutes(app, 5);
    app.seconds(301);
    app.tap("AlarmResultWin/PlantBtnText");
    app.seconds(0.6);
    app.tap("AlarmTimeSettingWin/Min10");
    app.seconds(601);
    auto waiting = AlarmRecordList::fromJsonArray(app.prefs.getString("PendingRecords"));
    ASSERT_TRUE(waiting && waiting->size() == 2u);

    app.files.failWrites = 0;
    app.restart();
    const auto got = starts(app);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], kStart);
    EXPECT_EQ(app.prefs.getString("PendingRecords"), "");
    EXPECT_TRUE(app.log.contains("the focus period that started " + std::string(kStart) + " is in the focus record now"));
    app.restart();
    EXPECT_EQ(starts(app).size(), 2u) << "written once";
}

// A start that dies after the record is written and before the settings are saved ends the
// period again at the next start: the record is found by its start and not added twice.
TEST(FocusEnd, ARetryFindsThePeriodInTheFileAndDoesNotDoubleIt) {
    App app;
    app.start();
    tapMinutes(app, 5);
    app.clock.set(app.clock.now().addMinutes(30));
    // What the interrupted end had written.
    ASSERT_TRUE(records(app).AddRecord(kStart, "12/22/2026 9:36:00 PM", "5", "0", ""));
    app.restart();
    app.frame();
    EXPECT_TRUE(app.shown("AlarmResultWin"));
    EXPECT_EQ(app.textOf("AlarmResultWin/ResultText"), "Your tree has grown. It is in your focus record now.");
    EXPECT_EQ(starts(app), std::vector<std::string>{kStart});
    EXPECT_EQ(app.prefs.getInt("TomatoClockAlamTime"), -1);
    EXPECT_TRUE(app.log.contains("AlarmRecordList: the period that started " + std::string(kStart) +
                                 " is in the file already"));
}

// A step that throws (an alarm sound id from a hand-edited file) or a save that fails: the
// period ends once, its record is written, and nothing runs again in the frames after or after
// a restart.
TEST(FocusEnd, NoFailingStepMakesTheEndRepeatOrLosesTheRecord) {
    const struct {
        const char* name;
        int alarm;
        bool saveFails;
    } cases[] = {{"alarm sound outside the list", 999, false},
                 {"settings save fails", 0, true},
                 {"both", -7, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App app;
        app.start();
        model(app).AlmClipId = c.alarm;
        tapMinutes(app, 5);
        if (c.saveFails) app.prefs.setFailWrites(true, ENOSPC);
        app.seconds(301);
        EXPECT_EQ(model(app).TomatoClockAlamTime, -1);
        EXPECT_TRUE(app.shown("AlarmResultWin"));
        EXPECT_EQ(app.textOf("AlarmWin/Time"), "00:00");
        EXPECT_EQ(starts(app), std::vector<std::string>{kStart});
        const size_t errors = app.log.errors().size();
        app.seconds(3);
        EXPECT_EQ(app.countLog("AlarmRecordList AddRecord"), 1);
        EXPECT_EQ(app.log.errors().size(), errors) << "no error every frame";

        app.prefs.setFailWrites(false);
        app.restart();
        app.seconds(1);
        // After a failed save the stored settings still say the period runs: it ends again at
        // the restart and finds its record.
        EXPECT_EQ(starts(app), std::vector<std::string>{kStart});
        EXPECT_EQ(model(app).TomatoClockAlamTime, -1);
        EXPECT_EQ(app.prefs.getInt("TomatoClockAlamTime"), -1);
        const size_t before = app.log.lines().size();
        app.seconds(2);
        EXPECT_EQ(app.log.lines().size(), before) << "nothing logged every frame";
    }
}

}  // namespace
}  // namespace grove::test
