// The milestone window counts the finished focus periods of the record file.
#include "AppFixture.hpp"
#include "focus/AlarmRecordList.hpp"
#include "focus/TimeMilestone.hpp"
#include "screen/UIManager.hpp"
#include "settings/ModelManager.hpp"

namespace grove::test {
namespace {

UIManager& ui(App& app) { return *app.scene().findComponent<UIManager>("UIManager"); }

std::string records(int n, const std::string& minutes) {
    AlarmRecords r;
    for (int i = 0; i < n; ++i) r.data.push_back({"1", "2026-12-01 09:00", "2026-12-01 09:25", "0", minutes, ""});
    return AlarmRecordList::toJson(r);
}

TEST(Milestones, ReachedOnesAreMarkedAndTheOthersShowHowFarTheyHaveCome) {
    App app;
    app.files.files[AlarmRecordList::FileName] = records(12, "25");
    app.start();
    ui(app).OpenTimeMilestoneWin();
    app.frames(2);
    // The ladder: 1 period, 1 h, 10 periods, 10 h, 50 periods, 100 periods, 100 h.
    const bool reached[] = {true, true, true, false, false, false, false};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(app.node("TimeMilestoneWin/Milestone" + std::to_string(i) + "/Reached")->activeSelf(), reached[i]) << i;
    EXPECT_EQ(app.textOf("TimeMilestoneWin/Milestone0/Progress"), "1 / 1");
    EXPECT_EQ(app.textOf("TimeMilestoneWin/Milestone3/Progress"), "5 / 10 h");
    EXPECT_EQ(app.textOf("TimeMilestoneWin/Milestone4/Progress"), "12 / 50");
    EXPECT_EQ(app.textOf("TimeMilestoneWin/Milestone5/Text"), "A hundred trees");

    // Opened again after more periods: read anew; a record whose minutes are not a number is left out.
    ui(app).CloseTimeMilestoneWin();
    AlarmRecords more = *AlarmRecordList::fromJson(records(60, "10"));
    more.data.push_back({"1", "", "", "0", "ten", ""});
    app.files.files[AlarmRecordList::FileName] = AlarmRecordList::toJson(more);
    ui(app).OpenTimeMilestoneWin();
    app.frames(1);
    EXPECT_EQ(app.textOf("TimeMilestoneWin/Milestone4/Progress"), "50 / 50");
    EXPECT_TRUE(app.node("TimeMilestoneWin/Milestone4/Reached")->activeSelf());
    EXPECT_EQ(app.textOf("TimeMilestoneWin/Milestone5/Progress"), "60 / 100");
    EXPECT_EQ(app.textOf("TimeMilestoneWin/Milestone3/Progress"), "10 / 10 h");
}

TEST(Milestones, FocusTimeReadsInHoursFromAnHourUpInBothLanguages) {
    struct Case {
        const char* language;
        const char* minutes;  // of each of 3 periods
        const char* hour;     // the one-hour row
        const char* tenHours;
        const char* hundredHours;
    } cases[] = {
        {"English", "0", "0 / 1 h", "0 / 10 h", "0 / 100 h"},
        {"English", "15", "0.7 / 1 h", "0.7 / 10 h", "0.7 / 100 h"},  // 45 min: tenths rounded down
        {"English", "30", "1 / 1 h", "1.5 / 10 h", "1.5 / 100 h"},    // past a goal: the goal
        {"Chinese", "30", "1 / 1 小时", "1.5 / 10 小时", "1.5 / 100 小时"},
        {"Chinese", "20", "1 / 1 小时", "1 / 10 小时", "1 / 100 小时"},  // "1", not "1.0"
    };
    for (const Case& c : cases) {
        App app;
        app.files.files[AlarmRecordList::FileName] = records(3, c.minutes);
        app.start();
        app.scene().findComponent<ModelManager>("ModelManager")->DisplayLanguage = c.language;
        ui(app).intUI();
        ui(app).OpenTimeMilestoneWin();
        app.frames(2);
        EXPECT_EQ(app.textOf("TimeMilestoneWin/Milestone1/Progress"), c.hour) << c.language << " " << c.minutes;
        EXPECT_EQ(app.textOf("TimeMilestoneWin/Milestone3/Progress"), c.tenHours) << c.language << " " << c.minutes;
        EXPECT_EQ(app.textOf("TimeMilestoneWin/Milestone6/Progress"), c.hundredHours) << c.language << " " << c.minutes;
        EXPECT_EQ(app.textOf("TimeMilestoneWin/Milestone0/Progress"), "1 / 1") << "periods have no unit";
    }
    // Below an hour's goal, minutes; a goal that is not whole hours keeps its tenth.
    EXPECT_EQ(TimeMilestone::progressText(20, 30, true, "min", "h"), "20 / 30 min");
    EXPECT_EQ(TimeMilestone::progressText(59, 90, true, "min", "h"), "0.9 / 1.5 h");
    EXPECT_EQ(TimeMilestone::progressText(1000000, 6000, true, "min", "h"), "100 / 100 h");
}

}  // namespace
}  // namespace grove::test
