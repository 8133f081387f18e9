// The milestone window counts the finished focus periods of the record file.
#include "AppFixture.hpp"
#include "focus/AlarmRecordList.hpp"
#include "screen/UIManager.hpp"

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
    // The ladder: 1 period, 60 min, 10 periods, 600 min, 50 periods, 100 periods, 6000 min.
    const bool reached[] = {true, true, true, false, false, false, false};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(app.node("TimeMilestoneWin/Milestone" + std::to_string(i) + "/Reached")->activeSelf(), reached[i]) << i;
    EXPECT_EQ(app.textOf("TimeMilestoneWin/Milestone0/Progress"), "1 / 1");
    EXPECT_EQ(app.textOf("TimeMilestoneWin/Milestone3/Progress"), "300 / 600 min");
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
    EXPECT_EQ(app.textOf("TimeMilestoneWin/Milestone3/Progress"), "600 / 600 min");
}

}  // namespace
}  // namespace grove::test
