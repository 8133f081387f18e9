// The alarm window: the list, the editor and the question before a delete, against the alarm
// file and the alarm clock; the next alarm beside the date; their words in both languages.
#include <cstdio>
#include <regex>

#include "AppFixture.hpp"
#include "alarms/NextAlarm.hpp"
#include "alarms/WakeAlarmClock.hpp"
#include "alarms/WakeAlarmEditor.hpp"
#include "alarms/WakeAlarmsWin.hpp"
#include "app/scenes/WindowLayout.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Label.hpp"
#include "engine/TextInput.hpp"
#include "language/LanguageManager.hpp"
#include "settings/ModelManager.hpp"

namespace grove::test {
namespace {

// Tests plant alarms under this name before the app starts or restarts, and read back here what
// the windows wrote.
constexpr const char* kFile = "WakeAlarms.json";

// Needs a started app whose scene holds the object "WakeAlarms"; the pointer is followed without a
// check.
WakeAlarmClock& wake(App& app) { return *app.get<WakeAlarmClock>("WakeAlarms"); }
// The label field lies below the fold on some screens: it takes the focus as a tap would.
void typeLabel(App& app, const std::string& text) {
    app.get<TextInput>("WakeAlarmEditWin/LabelInput")->focus();
    app.rt->text(text);
    app.frame();
    // Return ends the entry. Callers look for the label in the file or the list right after it.
    app.rt->key(Key::Return);
    app.frame();
}
const std::string& file(App& app) { return app.files.files[kFile]; }
// Searches the raw text, so the patterns must match the written layout, with one blank after the
// colon as in "time": "07:00".
bool fileHas(App& app, const std::string& text) { return file(app).find(text) != std::string::npos; }

// Opens the list through the settings menu's entry (it lies below the fold of the menu).
void openAlarms(App& app) {
    // The waits give one window time to open before the next step uses it. Afterwards the list is
    // open on top of the settings menu.
    app.tap("SettingBtn");
    app.seconds(0.6);
    app.get<WakeAlarmsEntry>("SettingWin/OpenWakeAlarmsWin")->Open();
    app.seconds(0.6);
}

// Expects the list to be open. The tap creates an alarm at 07:00 for once, which is written
// straight away, and opens the editor on it.
void addAlarm(App& app) {
    app.tap("WakeAlarmsWin/AddWakeAlarm");
    app.seconds(0.6);
}

// A frame-free look at the text of the date line's next-alarm item on the first face.
std::string nextText(App& app) {
    // A hidden item gives an empty text, so one comparison covers both the wording and its
    // absence.
    return app.shown("HMSWin/DateLine/NextAlarm") ? app.textOf("HMSWin/DateLine/NextAlarm/NextAlarmText") : "";
}

// Follows a single alarm from creation to deletion. After each change the file is checked, and the
// ring in the middle shows that the running alarm clock works on the same edited alarm without a
// restart.
TEST(AlarmWindow, AddEditAndDeleteGoToTheFileAtOnceAndTheClockRingsTheEdit) {
    App app;
    app.setTime(2026, 12, 22, 6, 50, 0);  // a Tuesday
    app.start();
    openAlarms(app);
    EXPECT_TRUE(app.shown("WakeAlarmsWin/NoAlarms"));
    addAlarm(app);
    ASSERT_TRUE(app.shown("WakeAlarmEditWin"));
    EXPECT_TRUE(fileHas(app, "\"time\": \"07:00\"")) << "added is written";
    EXPECT_EQ(app.textOf("WakeAlarmEditWin/DaysValue"), "Once");

    // Days count from Monday as 1. The new alarm starts at 07:00 with sound 0 and a 9 minute
    // snooze, so one step each leads to 07:01, 1 and 8.
    app.tap("WakeAlarmEditWin/Day2");  // Tuesday
    app.tap("WakeAlarmEditWin/MinuteUp");
    app.tap("WakeAlarmEditWin/SoundUp");
    app.tap("WakeAlarmEditWin/SnoozeDown");
    typeLabel(app, "Gym");
    for (const char* part : {"\"time\": \"07:01\"", "\"sound\": 1", "\"snooze\": 8", "\"label\": \"Gym\""})
        EXPECT_TRUE(fileHas(app, part)) << part << " in " << file(app);
    // A filled list is spread over several lines in the file, so the pattern allows white space
    // around the 2.
    EXPECT_TRUE(std::regex_search(file(app), std::regex(R"("days": \[\s*2\s*\])"))) << file(app);
    app.tap("WakeAlarmEditWin/DoneWakeAlarm");
    app.seconds(0.6);
    // Rows are named after the alarm's id, here 1, not after their place in the list.
    EXPECT_EQ(app.textOf("WakeAlarmsWin/WakeAlarm1/Time"), "07:01");
    EXPECT_EQ(app.textOf("WakeAlarmsWin/WakeAlarm1/Days"), "Tue");
    EXPECT_EQ(app.textOf("WakeAlarmsWin/WakeAlarm1/Label/Text"), "Gym");

    // The alarm clock holds the same alarms: the edit rings at its new minute.
    app.setTime(2026, 12, 22, 7, 0, 59);
    // At 07:00:59.5 the minute from before the edit is still running and nothing may ring. One
    // second later it is 07:01, the edited time.
    app.seconds(0.5);
    EXPECT_EQ(wake(app).ringing().state(), AlarmRinging::State::Idle);
    app.seconds(1);
    EXPECT_EQ(wake(app).ringing().state(), AlarmRinging::State::Ringing);
    EXPECT_TRUE(app.log.contains("Wake alarm rings: 07:01 Gym"));
    wake(app).stop();

    // The switch turns it off and on in the file.
    app.tap("WakeAlarmsWin/WakeAlarm1/Switch");
    // The alarm repeats on Tuesdays, so its ring left it switched on and the first tap turns it
    // off. An alarm for once would already be off here.
    EXPECT_TRUE(fileHas(app, "\"enabled\": false"));
    EXPECT_FALSE(app.shown("WakeAlarmsWin/WakeAlarm1/Switch/SwitchOnBtn"));
    app.tap("WakeAlarmsWin/WakeAlarm1/Switch");
    EXPECT_TRUE(fileHas(app, "\"enabled\": true"));

    // Delete asks first; Escape and Cancel keep the alarm, only the question's Delete deletes.
    app.tap("WakeAlarmsWin/WakeAlarm1");
    app.seconds(0.6);
    app.tap("WakeAlarmEditWin/DeleteWakeAlarm");
    EXPECT_TRUE(app.shown("WakeAlarmDeleteWin"));
    // The button only opens the question. The alarm stays in the file until the answer.
    EXPECT_TRUE(fileHas(app, "\"id\": 1"));
    app.rt->key(Key::Escape);
    app.frame();
    EXPECT_FALSE(app.shown("WakeAlarmDeleteWin"));
    EXPECT_TRUE(app.shown("WakeAlarmEditWin")) << "Escape takes back the question only";
    app.tap("WakeAlarmEditWin/DeleteWakeAlarm");
    app.tap("WakeAlarmDeleteWin/CancelDelete");
    EXPECT_TRUE(fileHas(app, "\"id\": 1"));
    app.tap("WakeAlarmEditWin/DeleteWakeAlarm");
    app.tap("WakeAlarmDeleteWin/ConfirmDelete");
    app.seconds(0.6);
    // With its only alarm gone the file holds no id at all, so the deletion is written at once
    // too.
    EXPECT_FALSE(fileHas(app, "\"id\""));
    EXPECT_FALSE(app.shown("WakeAlarmEditWin"));
    EXPECT_TRUE(app.shown("WakeAlarmsWin/NoAlarms"));
    // The row is removed from the list, not just hidden behind the text for an empty one.
    EXPECT_EQ(app.node("WakeAlarmsWin/List")->children().size(), 0u);

    // Escape closes the list, then the menu.
    app.rt->key(Key::Escape);
    app.seconds(0.6);
    EXPECT_FALSE(app.shown("WakeAlarmsWin"));
    EXPECT_TRUE(app.shown("SettingWin"));
    app.rt->key(Key::Escape);
    app.seconds(0.6);
    EXPECT_FALSE(app.shown("SettingWin"));
}

TEST(AlarmWindow, TheTimeTurnsByKeysWheelAndDragAndWrapsRoundMidnight) {
    App app;
    // Only id and time are given, so the alarm also shows that the other fields may be left out.
    // Its row is WakeAlarm4 although it is the first.
    app.files.files[kFile] = R"({"alarms": [{"id": 4, "time": "23:59"}]})";
    app.start();
    openAlarms(app);
    app.tap("WakeAlarmsWin/WakeAlarm4");
    app.seconds(0.6);
    auto time = [&] { return app.textOf("WakeAlarmEditWin/Hour") + ":" + app.textOf("WakeAlarmEditWin/Minute"); };
    ASSERT_EQ(time(), "23:59");

    // The steps build on one another: the time after one is where the next begins, so their order
    // matters.
    struct Step {
        const char* field;
        std::function<void()> act;
        const char* after;
    };
    // The inner function runs after key() has returned, so it takes k by value. Only app, which
    // outlives the steps, is held by reference.
    auto key = [&](Key k) { return [&app, k] { app.rt->key(k); app.frame(); }; };
    // The wheel is aimed at the centre of the field. Positive notches turn the time back, negative
    // ones forward.
    auto wheel = [&](const char* field, float notches) {
        return [&app, field, notches] {
            const RectF b = app.node(std::string("WakeAlarmEditWin/") + field)->worldBounds();
            app.rt->wheel({{b.x + b.w / 2, b.y + b.h / 2}, notches});
            app.frame();
        };
    };
    // Minutes carry into the hour, 23:59 going to 00:00, while an hour step leaves the minutes
    // alone, 23:59 going to 00:59. Right acts like Up and Left like Down. Two notches from 22:59
    // give 00:59, past midnight in one move.
    const Step steps[] = {
        {"Minute", key(Key::Up), "00:00"},  // a minute on from 23:59 is midnight
        {"Minute", key(Key::Left), "23:59"},
        {"Minute", key(Key::Right), "00:00"},
        {"Minute", key(Key::Down), "23:59"},
        {"Hour", key(Key::Up), "00:59"},
        {"Hour", key(Key::Down), "23:59"},
        {"Hour", wheel("Hour", 1), "22:59"},  // the wheel turned down goes back
        {"Hour", wheel("Hour", -2), "00:59"},
        {"Minute", wheel("Minute", -1), "01:00"},
    };
    for (const Step& s : steps) {
        // The tap gives the field the focus, without which the keys would go to whichever field
        // was used before.
        app.tap(std::string("WakeAlarmEditWin/") + s.field);
        s.act();
        EXPECT_EQ(time(), s.after) << s.field;
    }
    EXPECT_TRUE(fileHas(app, "\"time\": \"01:00\""));
    EXPECT_FALSE(app.get<AlarmTimePicker>("WakeAlarmEditWin/Hour")->focused()) << "the keys went to the minutes";
    app.rt->key(Key::Return);  // lets the minutes go
    app.frame();

    // A drag up by three steps' travel turns the hours three forward, and scrolls nothing.
    const RectF b = app.node("WakeAlarmEditWin/Hour")->worldBounds();
    const Vec2 c{b.x + b.w / 2, b.y + b.h / 2};
    // Asked from the picker rather than written as a number, so that the drag fits the size the
    // field has on this screen.
    const float step = app.get<AlarmTimePicker>("WakeAlarmEditWin/Hour")->pixelsPerStep();
    app.rt->pointer({PointerEvent::Type::Press, c});
    app.frame();
    // Six moves of half a step each: a single one is too short to turn the hour, so the travel has
    // to add up. Upwards means a smaller y, and 6 times 0.5 makes 3 steps, from 01:00 to 04:00.
    for (int i = 1; i <= 6; ++i) {
        app.rt->pointer({PointerEvent::Type::Drag, {c.x, c.y - step * 0.5f * float(i)}});
        app.frame();
    }
    // Released where the last move ended, so letting go adds no travel.
    app.rt->pointer({PointerEvent::Type::Release, {c.x, c.y - step * 3}});
    app.frame();
    EXPECT_EQ(time(), "04:00");
    EXPECT_FALSE(app.get<AlarmTimePicker>("WakeAlarmEditWin/Hour")->focused()) << "a drag is no tap";

}

TEST(AlarmWindow, DaysTogglesLabelLengthSnoozeRangeAndThePreview) {
    App app;
    app.start();
    openAlarms(app);
    addAlarm(app);
    struct Case {
        int day;
        const char* days;
    };
    // Toggled on in any order, kept in week order; all off again is once.
    const Case cases[] = {{5, "Fri"}, {1, "Mon Fri"}, {3, "Mon Wed Fri"}, {2, "Mon Tue Wed Fri"}, {4, "Weekdays"},
                          {6, "Mon Tue Wed Thu Fri Sat"}, {7, "Every day"}};
    // The taps add up over the loop: days 1 to 5 together become "Weekdays", and all seven "Every
    // day".
    for (const Case& c : cases) {
        app.tap("WakeAlarmEditWin/Day" + std::to_string(c.day));
        EXPECT_EQ(app.textOf("WakeAlarmEditWin/DaysValue"), c.days) << c.day;
    }
    // Switches Monday to Friday off again, leaving 6 and 7, which have a name of their own.
    for (int d = 1; d <= 5; ++d) app.tap("WakeAlarmEditWin/Day" + std::to_string(d));
    EXPECT_EQ(app.textOf("WakeAlarmEditWin/DaysValue"), "Weekends");
    app.tap("WakeAlarmEditWin/Day6");
    app.tap("WakeAlarmEditWin/Day7");
    EXPECT_EQ(app.textOf("WakeAlarmEditWin/DaysValue"), "Once");
    // No days is written as an empty list, not left out, and stands for an alarm that rings once.
    EXPECT_TRUE(std::regex_search(file(app), std::regex(R"("days": \[\])"))) << file(app);

    typeLabel(app, std::string(60, 'x'));
    // The closing quote in the search pins the length: of the 60 characters exactly MaxLabel are
    // kept, not one more.
    EXPECT_TRUE(fileHas(app, "\"label\": \"" + std::string(WakeAlarmEditor::MaxLabel, 'x') + "\""));

    // Eight steps lead from 9 minutes to 1 and the other four change nothing. Upwards 29 reach 30
    // and the rest are ignored. The snooze stops at its ends, where the sound goes round.
    for (int i = 0; i < 12; ++i) app.tap("WakeAlarmEditWin/SnoozeDown");
    EXPECT_EQ(app.textOf("WakeAlarmEditWin/SnoozeValue"), "1 min");
    for (int i = 0; i < 40; ++i) app.tap("WakeAlarmEditWin/SnoozeUp");
    EXPECT_EQ(app.textOf("WakeAlarmEditWin/SnoozeValue"), "30 min");
    EXPECT_TRUE(fileHas(app, "\"snooze\": 30"));

    // The sound steps round the 26 and plays through the alarm sound's own path.
    app.tap("WakeAlarmEditWin/SoundDown");
    // One step down from sound 0 comes round to 25, the last of the 26.
    EXPECT_EQ(app.textOf("WakeAlarmEditWin/SoundValue"), "Wind-up");
    // Takes away the audio calls recorded so far, so the next comparison sees those of the preview
    // alone.
    app.audio.takeNew();
    app.tap("WakeAlarmEditWin/PreviewSound");
    EXPECT_EQ(app.audio.takeNew(), std::vector<std::string>{"oneshot alarm 25"});
    app.tap("WakeAlarmEditWin/SoundUp");
    app.tap("WakeAlarmEditWin/PreviewSound");
    // A second preview first stops the one still sounding. The step up from 25 has come round to
    // 0.
    EXPECT_EQ(app.audio.takeNew(), (std::vector<std::string>{"oneshot stop", "oneshot alarm 0"})) << "one at a time";
    app.rt->key(Key::Escape);
    app.frame();
    EXPECT_EQ(app.audio.takeNew(), std::vector<std::string>{"oneshot stop"}) << "closing the editor ends the preview";
    app.seconds(0.6);
    app.rt->key(Key::Escape);
    app.seconds(0.6);
    EXPECT_TRUE(app.audio.takeNew().empty()) << "nothing to stop";
}

TEST(AlarmWindow, ClosingTheEditorWhileAnAlarmRingsLeavesTheRingSounding) {
    App app;
    app.files.files[kFile] = R"({"alarms": [{"id": 1, "time": "07:00"}, {"id": 2, "time": "09:00"}]})";
    // Two seconds before alarm 1 is due. Alarm 2 is the one being edited, so the ring comes from
    // an alarm the editor does not show.
    app.setTime(2026, 12, 22, 6, 59, 58);
    app.start();
    openAlarms(app);
    app.tap("WakeAlarmsWin/WakeAlarm2");
    app.seconds(0.6);
    app.tap("WakeAlarmEditWin/PreviewSound");
    // The waits since 06:59:58 already make 1.8 seconds, so two more carry the clock well past
    // 07:00.
    app.seconds(2);
    ASSERT_EQ(wake(app).ringing().state(), AlarmRinging::State::Ringing);
    app.audio.takeNew();
    app.get<WakeAlarmEditor>("WakeAlarmEditWin")->Close();
    app.frame();
    // Although a preview was played in this editor, closing it must not send "oneshot stop", as
    // that would silence the ring.
    EXPECT_TRUE(app.audio.takeNew().empty());
}

TEST(AlarmWindow, ASnoozedAlarmDeletedOrSwitchedOffRingsNoMore) {
    for (const bool remove : {true, false}) {
        App app;
        // Set for Tuesdays, so the alarm is still on after ringing. With an alarm for once the
        // ring would have turned it off, and the tap on the switch below would turn it on again.
        app.files.files[kFile] = R"({"alarms": [{"id": 1, "time": "07:00", "days": [2], "snooze": 5}]})";
        app.setTime(2026, 12, 22, 6, 59, 59);
        app.start();
        app.seconds(2);
        ASSERT_EQ(wake(app).ringing().state(), AlarmRinging::State::Ringing);
        wake(app).snooze();
        openAlarms(app);
        if (remove) {
            app.tap("WakeAlarmsWin/WakeAlarm1");
            app.seconds(0.6);
            app.tap("WakeAlarmEditWin/DeleteWakeAlarm");
            app.tap("WakeAlarmDeleteWin/ConfirmDelete");
        } else {
            app.tap("WakeAlarmsWin/WakeAlarm1/Switch");
        }
        // Six minutes are one more than the snooze, so an alarm still waiting would have come back
        // by now.
        app.seconds(6 * 60);
        EXPECT_EQ(wake(app).ringing().state(), AlarmRinging::State::Idle) << (remove ? "deleted" : "switched off");
        // The state tells only how things stand at the end. The log would also show a ring that
        // had come and gone in between.
        EXPECT_FALSE(app.log.contains("Wake alarm rings again after its snooze: 07:00"));
    }
}

// Here the alarm clock makes the change, not the window: the list is open the whole time and has
// to take over the new state by itself.
TEST(AlarmWindow, TheListFollowsARingThatTurnsAOnceAlarmOff) {
    App app;
    app.files.files[kFile] = R"({"alarms": [{"id": 1, "time": "07:00"}]})";
    app.setTime(2026, 12, 22, 6, 59, 50);
    app.start();
    openAlarms(app);
    EXPECT_TRUE(app.shown("WakeAlarmsWin/WakeAlarm1/Switch/SwitchOnBtn"));
    // Eleven seconds from 06:59:50 at the earliest lead past 07:00.
    app.seconds(11);
    ASSERT_EQ(wake(app).ringing().state(), AlarmRinging::State::Ringing);
    wake(app).stop();
    app.frame();
    EXPECT_FALSE(app.shown("WakeAlarmsWin/WakeAlarm1/Switch/SwitchOnBtn"));
    EXPECT_TRUE(app.shown("WakeAlarmsWin/WakeAlarm1/Switch/SwitchOffBtn"));
}

// --- The next alarm -----------------------------------------------------------------------------

WakeAlarm alarm(int hour, int minute, std::vector<int> days = {}, bool enabled = true) {
    // Every alarm gets id 1, even several in one list, since these tests look only at times, days
    // and the switch.
    WakeAlarm a;
    a.id = 1;
    a.hour = hour;
    a.minute = minute;
    a.days = std::move(days);
    a.enabled = enabled;
    return a;
}

TEST(NextAlarm, TheFirstRingToComeInWords) {
    // Weekday words follow one another from Monday, so Monday + 4 is Friday. The AM and PM words
    // are patterns with %s where the time goes, which leaves its place to the language.
    const std::map<int, std::string> en = {{alarmwords::Next, "Alarm"}, {alarmwords::Tomorrow, "tomorrow"},
                                           {alarmwords::Monday, "Mon"}, {alarmwords::Monday + 4, "Fri"},
                                           {alarmwords::AM, "%s AM"}, {alarmwords::PM, "%s PM"}};
    // A word missing from this small table becomes "?". The case a week on shows it for Tuesday,
    // which proves that the weekday was asked for and not "tomorrow".
    const WordOf word = [&](int id) { return en.count(id) ? en.at(id) : std::string("?"); };
    const DateTime now = DateTime::fromParts(2026, 12, 22, 8, 30, 20);  // Tuesday
    const DateTime today = DateTime::fromParts(2026, 12, 22);
    // Everything is measured from Tuesday 08:30:20. An alarm at 08:30 still counts for today
    // unless it has rung, 07:00 has passed and moves to tomorrow, and 08:00 on Tuesdays only moves
    // a whole week. Of Friday, Wednesday and Monday the Wednesday comes first, so the order in the
    // list does not matter.
    struct Case {
        const char* what;
        std::vector<WakeAlarm> alarms;
        const char* text;  // "" for none
    };
    // Set for every day with the ring of today noted, so the running minute is used up and the
    // next is tomorrow's.
    WakeAlarm rangToday = alarm(8, 30, {1, 2, 3, 4, 5, 6, 7});
    rangToday.lastRung = today;
    const Case cases[] = {
        {"later today", {alarm(21, 15)}, "Alarm 21:15"},
        {"this very minute, not yet rung", {alarm(8, 30)}, "Alarm 08:30"},
        {"the minute has rung today", {rangToday}, "Alarm tomorrow 08:30"},
        {"earlier today: tomorrow", {alarm(7, 0)}, "Alarm tomorrow 07:00"},
        {"only on Mondays", {alarm(7, 0, {1})}, "Alarm Mon 07:00"},
        {"a week on, on its own weekday", {alarm(8, 0, {2})}, "Alarm ? 08:00"},
        {"the earliest of several", {alarm(7, 0, {5}), alarm(22, 0, {3}), alarm(6, 0, {1})}, "Alarm tomorrow 22:00"},
        {"a disabled one is ignored", {alarm(9, 0, {}, false), alarm(7, 0, {5})}, "Alarm Fri 07:00"},
        {"all disabled", {alarm(9, 0, {}, false)}, ""},
        {"none", {}, ""},
    };
    for (const Case& c : cases) {
        std::optional<NextRing> next = nextRing(c.alarms, now);
        // No ring to come is an empty optional, turned into an empty text here to fit the table.
        // The argument true asks for the 24-hour display.
        EXPECT_EQ(next ? nextRingText(*next, now, true, word) : std::string(), c.text) << c.what;
    }
    // A week on: the same weekday, next week, by its date.
    std::optional<NextRing> weekOn = nextRing({alarm(8, 0, {2})}, now);
    ASSERT_TRUE(weekOn);
    // 22 plus 7 days. The weekday in the text is the same as today's, so only the date shows that
    // next week is meant.
    EXPECT_EQ(weekOn->due, DateTime::fromParts(2026, 12, 29, 8, 0));
    // The 12-hour display.
    EXPECT_EQ(alarmTimeText(0, 5, false, word), "12:05 AM");
    // Hours 0 and 12 both read 12 and differ only in the word, while 19 less 12 gives 7. The hour
    // has no leading zero, the minute keeps its own.
    EXPECT_EQ(alarmTimeText(12, 0, false, word), "12:00 PM");
    EXPECT_EQ(alarmTimeText(19, 45, false, word), "7:45 PM");
    // The Chinese words stand before the time, which works because the pattern and not the code
    // decides the order.
    const WordOf cn = [](int id) { return id == alarmwords::AM ? std::string("上午%s") : std::string("下午%s"); };
    EXPECT_EQ(alarmTimeText(7, 5, false, cn), "上午7:05");
}

TEST(NextAlarm, BesideTheDateOnlyWhileOneIsOnAndUpdatedAfterARingAndAnEdit) {
    App app;
    app.setTime(2026, 12, 22, 6, 58, 0);
    app.start();
    app.frame();
    EXPECT_FALSE(app.shown("HMSWin/DateLine/NextAlarm")) << "no alarm: the date line as always";
    // The date's place without an alarm, kept to check that it moves aside for one and comes back
    // to exactly here.
    const float dateAlone = app.node("HMSWin/DateLine/Day")->worldBounds().x;

    openAlarms(app);
    addAlarm(app);  // 07:00, once
    // It is shortly before 07:00, so the new alarm is due today and gets no day in front.
    EXPECT_EQ(nextText(app), "Alarm 07:00");
    app.tap("WakeAlarmEditWin/Day1");
    EXPECT_EQ(nextText(app), "Alarm Mon 07:00") << "follows the edit at once";
    // Monday is taken off again, which makes it an alarm for once, due in a few minutes.
    app.tap("WakeAlarmEditWin/Day1");
    app.tap("WakeAlarmEditWin/DoneWakeAlarm");
    app.rt->key(Key::Escape);
    app.seconds(0.6);
    app.rt->key(Key::Escape);
    app.seconds(0.6);
    EXPECT_LT(app.node("HMSWin/DateLine/Day")->worldBounds().x, dateAlone) << "the line makes room for it";

    // 121 seconds from 06:58:00 would be enough, and the waits above have already used some of
    // them.
    app.seconds(121);  // it rings at 07:00, once, and turns itself off
    ASSERT_EQ(wake(app).ringing().state(), AlarmRinging::State::Ringing);
    // Snoozed, the line says when it comes back; rung again and stopped, it is gone.
    const DateTime until = app.clock.now().addMinutes(9);
    wake(app).snooze();
    app.frame();
    char snoozed[40];
    std::snprintf(snoozed, sizeof snoozed, "Snoozed until %02d:%02d", until.hour(), until.minute());
    EXPECT_EQ(nextText(app), snoozed);
    app.seconds(9 * 60 + 1);
    ASSERT_EQ(wake(app).ringing().state(), AlarmRinging::State::Ringing);
    wake(app).stop();
    app.frame();
    // The alarm was for once and is off since its first ring, so after the stop there is nothing
    // left to announce.
    EXPECT_EQ(nextText(app), "");
    EXPECT_EQ(app.node("HMSWin/DateLine/Day")->worldBounds().x, dateAlone);

    // In Chinese, and after a restart from the file.
    app.files.files[kFile] = R"({"alarms": [{"id": 1, "time": "07:30", "days": [3]}]})";
    // The language goes into the saved settings before the restart, so the line has to come up in
    // Chinese without a switch at run time.
    app.prefs.setString("DisplayLanguage", "Chinese");
    app.restart();
    app.frame();
    // The alarm is set for day 3, Wednesday, and the clock still stands on Tuesday, hence the word
    // for tomorrow.
    EXPECT_EQ(nextText(app), "闹钟 明天 07:30");
}

// The same line is tried on a wide and a narrow screen. When space runs short the alarm item gives
// way alone, and all three items must still lie inside the line.
TEST(NextAlarm, ANarrowDateLineMakesItSmallerAndNeverTheDate) {
    struct Screen {
        int w, h;
        bool shrinks;
    };
    for (const Screen sc : {Screen{1920, 1080, false}, Screen{1080, 2340, true}}) {
        App app;
        app.width = sc.w;
        app.height = sc.h;
        app.files.files[kFile] = R"({"alarms": [{"id": 1, "time": "07:00", "days": [3]}]})";
        app.setTime(2026, 12, 22, 9, 0, 0);
        app.start();
        app.seconds(1);
        ASSERT_EQ(nextText(app), "Alarm tomorrow 07:00");
        const RectF line = app.node("HMSWin/DateLine")->worldBounds();
        for (const char* item : {"Week", "Day", "NextAlarm"}) {
            const RectF b = app.node(std::string("HMSWin/DateLine/") + item)->worldBounds();
            // Half a pixel is allowed on either side for rounding.
            EXPECT_GE(b.x, line.x - 0.5f) << item << " at " << sc.w;
            EXPECT_LE(b.x + b.w, line.x + line.w + 0.5f) << item << " at " << sc.w;
        }
        EXPECT_EQ(app.get<Label>("HMSWin/DateLine/Day/DayText")->heightFraction(), 0.8f) << "the date keeps its size";
        // 0.62 is the item's full size. On the wide screen it must be kept exactly, on the narrow
        // one it has to be smaller.
        const float f = app.get<Label>("HMSWin/DateLine/NextAlarm/NextAlarmText")->heightFraction();
        if (sc.shrinks) EXPECT_LT(f, 0.62f) << sc.w;
        else EXPECT_EQ(f, 0.62f) << sc.w;
    }
}

TEST(AlarmWindow, CaptionsInBothLanguages) {
    App app;
    app.start();
    openAlarms(app);
    addAlarm(app);
    auto* model = app.scene().findComponent<ModelManager>("ModelManager");
    // Set on the running model with the windows already open: one frame is enough for the captions
    // to follow, without reopening anything.
    model->DisplayLanguage = "Chinese";
    app.frame();
    EXPECT_EQ(app.textOf("SettingWin/OpenWakeAlarmsWin/WakeAlarms"), "闹钟");
    EXPECT_EQ(app.textOf("WakeAlarmsWin/TitleBar/title"), "闹钟");
    EXPECT_EQ(app.textOf("WakeAlarmsWin/AddWakeAlarm"), "添加闹钟");
    EXPECT_EQ(app.textOf("WakeAlarmEditWin/TitleBar/title"), "编辑闹钟");
    EXPECT_EQ(app.textOf("WakeAlarmEditWin/DaysValue"), "仅一次");
    EXPECT_EQ(app.textOf("WakeAlarmEditWin/Day1"), "周一");
    EXPECT_EQ(app.textOf("WakeAlarmEditWin/SnoozeValue"), "9 分钟");
    // The question has not been opened in this test, so hidden windows are translated as well.
    EXPECT_EQ(app.textOf("WakeAlarmDeleteWin/DeleteQuestion"), "删除这个闹钟？");
    model->DisplayLanguage = "English";
    app.frame();
    EXPECT_EQ(app.textOf("WakeAlarmEditWin/Day1"), "Mon");
    EXPECT_EQ(app.textOf("SettingWin/OpenWakeAlarmsWin/WakeAlarms"), "Alarms");

    // Every word of the alarms stands in the table in both languages.
    auto* words = app.scene().findComponent<LanguageManager>("LanguageManager");
    // Relies on the ids standing in one unbroken run from Alarms to DeleteTitle. A word added
    // outside that range is not checked here.
    for (int id = alarmwords::Alarms; id <= alarmwords::DeleteTitle; ++id)
        for (const char* lang : {"English", "Chinese"}) {
            model->DisplayLanguage = lang;
            // A result of "333" counts as a missing word.
            EXPECT_NE(words->ShowWord(id), "333") << id << " " << lang;
        }
}

// --- Layout on screens small and large -------------------------------------------------------

bool within(const RectF& r, const RectF& box) {
    // Each edge may stick out by half a pixel, so rounding in the layout does not fail a test.
    return r.x >= box.x - 0.5f && r.y >= box.y - 0.5f && r.x + r.w <= box.x + box.w + 0.5f &&
           r.y + r.h <= box.y + box.h + 0.5f;
}

TEST(AlarmLayout, ALongLabelInTheListEndsWithAnEllipsisInBothLanguages) {
    // The same label is cut on the narrow screen and whole on the wide one, and a short label
    // stays whole even on the narrow one, so the cut depends on the room and not on a fixed
    // length.
    struct Case {
        int w, h;
        const char* language;
        const char* label;
        bool cut;
    } cases[] = {
        {480, 800, "English", "Work out early", true},
        {480, 800, "Chinese", "早上六点去公园跑步锻炼", true},
        {1920, 1080, "English", "Work out early", false},
        {480, 800, "English", "Swim", false},
    };
    for (const Case& c : cases) {
        App app;
        app.width = c.w;
        app.height = c.h;
        app.start();
        app.scene().findComponent<ModelManager>("ModelManager")->DisplayLanguage = c.language;
        openAlarms(app);
        addAlarm(app);
        typeLabel(app, c.label);
        app.tap("WakeAlarmEditWin/DoneWakeAlarm");
        app.seconds(0.6);
        const std::string at = std::to_string(c.w) + "x" + std::to_string(c.h) + " " + c.label;
        auto* l = app.get<Label>("WakeAlarmsWin/WakeAlarm1/Label/Text");
        ASSERT_NE(l, nullptr);
        // The label keeps its full text and only shownText() is shortened, so nothing is lost when
        // the row gets more room.
        EXPECT_EQ(l->text(), c.label) << at << ": the row keeps the whole label";
        const std::string shown = l->shownText();
        const std::string mark = "\u2026";
        // An ends-with test. The size is compared first because the unsigned subtraction would
        // wrap round for a shorter text.
        const bool cut = shown.size() >= mark.size() && shown.compare(shown.size() - mark.size(), mark.size(), mark) == 0;
        EXPECT_EQ(cut, c.cut) << at << ": shown " << shown;
        if (c.cut) {
            // What stands before the ellipsis must be the beginning of the label itself.
            EXPECT_EQ(std::string(c.label).rfind(shown.substr(0, shown.size() - mark.size()), 0), 0u) << at;
        }
        // Measured with the real font at the size the label finally uses, so the shown text with
        // its ellipsis has to fit the width, not merely be shorter.
        const auto ink = realFonts().measure(l->font(), shown, l->effectiveFontSize());
        ASSERT_TRUE(ink.has_value());
        EXPECT_LE(ink->advance, l->node()->size().x + 0.5f) << at << ": shown " << shown;
    }
}

TEST(AlarmLayout, AFocusedFieldComesFullyIntoViewAboveTheButtons) {
    for (auto [w, h] : {std::pair{640, 480}, {800, 480}, {480, 640}, {1280, 720}}) {
        App app;
        app.width = w;
        app.height = h;
        app.start();
        openAlarms(app);
        addAlarm(app);
        const std::string at = std::to_string(w) + "x" + std::to_string(h);
        const RectF view = app.node("WakeAlarmEditWin/Scroll")->worldBounds();
        // Were the scroll area to reach under the footer, a field could count as in view and still
        // be covered by the buttons.
        EXPECT_LE(view.y + view.h, app.node("WakeAlarmEditWin/Footer")->worldBounds().y + 0.5f)
            << at << ": the scroll area runs under the buttons";
        app.get<TextInput>("WakeAlarmEditWin/LabelInput")->focus();
        app.rt->text("Work out early");
        // Half a second for the scroll area to bring the focused field into view.
        app.seconds(0.5);
        EXPECT_TRUE(within(app.node("WakeAlarmEditWin/LabelField")->worldBounds(), view)) << at;
        // Back up to a time field, reached from the label.
        app.get<AlarmTimePicker>("WakeAlarmEditWin/Hour")->onTap();
        // The picker's onTap is called directly because the hour may be scrolled out of view,
        // where a tap at its place would miss it.
        app.seconds(0.5);
        EXPECT_TRUE(within(app.node("WakeAlarmEditWin/Hour")->worldBounds(), view)) << at;
    }
}

TEST(AlarmLayout, TheEditorFitsFullHdAndEveryOpeningStartsAtTheTop) {
    {
        App app;  // 1920x1080
        app.start();
        openAlarms(app);
        addAlarm(app);
        auto* sv = app.get<ScrollView>("WakeAlarmEditWin/Scroll");
        // Nothing left to scroll means that the whole editor fits on this screen.
        EXPECT_EQ(sv->maxOffset(), 0) << "the editor scrolls at full HD";
        auto* layout = app.get<WindowLayout>("WakeAlarmEditWin");
        // The content may be made smaller to fit, but not below four fifths of the window's own
        // scale, so the fit is not bought with tiny text.
        EXPECT_GE(layout->contentScale(), 0.8f * layout->scale());
        EXPECT_TRUE(within(app.node("WakeAlarmEditWin/TimeHeading")->worldBounds(), sv->node()->worldBounds()));
    }
    {
        App app;  // a phone has the room: nothing is made smaller
        app.width = 1080;
        app.height = 2340;
        app.start();
        openAlarms(app);
        addAlarm(app);
        auto* layout = app.get<WindowLayout>("WakeAlarmEditWin");
        // Equal scales mean that the content was not shrunk, as the tall screen has room enough.
        EXPECT_EQ(layout->contentScale(), layout->scale());
    }
    App app;
    app.width = 640;
    app.height = 480;
    app.start();
    openAlarms(app);
    addAlarm(app);
    auto* sv = app.get<ScrollView>("WakeAlarmEditWin/Scroll");
    // Without something to scroll the check at the end would pass whatever the editor does.
    ASSERT_GT(sv->maxOffset(), 0);
    sv->scrollTo(sv->maxOffset());
    app.get<WakeAlarmEditor>("WakeAlarmEditWin")->Close();
    app.seconds(0.6);
    // Opens the alarm with id 1, the one added above, through the list's own method. The editor's
    // nodes outlive its closing, so sv still points at the same scroll view below.
    app.get<WakeAlarmsWin>("WakeAlarmsWin")->EditAlarm(1);
    app.seconds(0.6);
    EXPECT_EQ(sv->scrollOffset(), 0) << "the editor opens where the last one was left";
}

}  // namespace
}  // namespace grove::test
