/*
 * Checks the weekday and date texts on the faces. The first test varies the device language and
 * the date before start(); the others change the model or call the face's own methods on a running
 * scene. All expected texts are literals, so a change of format shows up here.
 */
#include "AppFixture.hpp"
#include "faces/timeManager.hpp"
#include "screen/UIManager.hpp"
#include "settings/ModelManager.hpp"

namespace grove::test {
namespace {

// One start of the app and the two texts it should show. The date has no leading zero, as in "Jan
// 5,2024".
struct DateCase {
    int y, mo, d;
    const char* language;
    const char* week;
    const char* date;
};

TEST(DateLine, WeekdayAndDateTexts) {
    const DateCase cases[] = {
        {2026, 12, 20, "English", "Sun", "Dec 20,2026"},
        {2026, 12, 26, "English", "Sat", "Dec 26,2026"},
        {2024, 1, 5, "English", "Fri", "Jan 5,2024"},
        {2026, 12, 22, "Chinese", "Tue", "12月 22,2026"},  // the weekday stays English
        {2024, 2, 29, "French", "Thu", "Feb 29,2024"},     // any other culture: English names
    };
    for (const auto& c : cases) {
        // A new App for each case, as language and time have to be in place before start().
        App app;
        app.device.setLanguageName(c.language);
        app.setTime(c.y, c.mo, c.d, 9, 0, 0);
        app.start();
        for (const char* f : {"HMSWin", "HMWin"}) {
            EXPECT_EQ(app.textOf(std::string(f) + "/WeekText"), c.week) << c.date;
            EXPECT_EQ(app.textOf(std::string(f) + "/DayText"), c.date) << c.date;
        }
    }
}

TEST(DateLine, ChineseDisplayLanguageKeepsTheEnglishWeekday) {
    App app;
    app.setTime(2026, 12, 21, 9, 0, 0);
    app.start();
    // Sets the display language on the model, not the device language used above, so a refresh is
    // needed to apply it.
    app.scene().findComponent<ModelManager>("ModelManager")->DisplayLanguage = "Chinese";
    app.scene().findComponent<UIManager>("UIManager")->intUI();
    EXPECT_EQ(app.textOf("HMSWin/WeekText"), "Mon");
}

TEST(DateLine, OtherWeekdayOperations) {
    App app;
    app.setTime(2026, 12, 23, 9, 0, 0);
    app.start();
    timeManager& f = *app.scene().findComponent<timeManager>("HMSWin");
    ModelManager& m = *app.scene().findComponent<ModelManager>("ModelManager");
    // Puts a Chinese name on the label first. While it stays there, the calls below have changed
    // nothing.
    f.CnWeek();
    EXPECT_EQ(app.textOf("HMSWin/WeekText"), "星期三");
    // Only in the 24-hour display with seconds on does the full name move into the mark.
    m.Time24Mode = 0;
    f.AMPMTextDisplayWeekText();
    EXPECT_EQ(app.textOf("HMSWin/WeekText"), "星期三");
    m.Time24Mode = 1;
    // Each condition is tried missing on its own: first the 24-hour display, now the seconds.
    m.ShowSecondMode = 0;
    f.AMPMTextDisplayWeekText();
    EXPECT_EQ(app.textOf("HMSWin/WeekText"), "星期三");
    m.ShowSecondMode = 1;
    f.AMPMTextDisplayWeekText();
    // The name moves and is not copied, so the weekday label ends up empty.
    EXPECT_EQ(app.textOf("HMSWin/WeekText"), "");
    EXPECT_EQ(app.textOf("HMSWin/AMPM"), "Wednesday");
}

}  // namespace
}  // namespace grove::test
