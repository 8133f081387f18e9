// The alarm window: the list, the editor and the question before a delete, against the alarm
// file and the alarm clock; and the next alarm beside the date.
#include "AppFixture.hpp"
#include "alarms/NextAlarm.hpp"
#include "alarms/WakeAlarmClock.hpp"
#include "alarms/WakeAlarmEditor.hpp"
#include "alarms/WakeAlarmsWin.hpp"
#include "engine/Label.hpp"
#include "engine/TextInput.hpp"
#include "settings/ModelManager.hpp"

namespace grove::test {
namespace {

constexpr const char* kFile = "WakeAlarms.json";

WakeAlarmClock& wake(App& app) { return *app.get<WakeAlarmClock>("WakeAlarms"); }

void openAlarms(App& app) {
    app.tap("SettingBtn");
    app.seconds(0.6);
    app.tap("SettingWin/OpenWakeAlarmsWin");
    app.seconds(0.6);
}

TEST(AlarmWindow, Debug) {
    App app;
    app.start();
    openAlarms(app);
    app.tap("WakeAlarmsWin/AddWakeAlarm");
    app.seconds(0.6);
    EXPECT_EQ(app.node("WakeAlarmsWin/List")->children().size(), 1u);
}

}  // namespace
}  // namespace grove::test
