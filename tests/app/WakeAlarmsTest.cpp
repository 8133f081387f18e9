// Wake-up alarms on the virtual clock: the file and its faults, when an alarm rings (once a day,
// clock jumps forward and back, daylight saving, missed while closed) and the ring itself (rise,
// snooze, time-out).
#include "AppFixture.hpp"
#include "alarms/AlarmRinging.hpp"
#include "alarms/AlarmWatch.hpp"
#include "alarms/WakeAlarmClock.hpp"
#include "engine/Label.hpp"
#include "night/NightMode.hpp"
#include "alarms/WakeAlarms.hpp"
#include "platform/headless/ManualClock.hpp"
#include "platform/headless/RecordingLog.hpp"

namespace grove::test {
namespace {

// Tests alarms at four depths: the store on in-memory files, the watch that decides what is due,
// the ring with its rise, snooze and time-out, and the whole app on its virtual clock. The alarms
// loaded or added by the store go as one vector to the watch, whose start or tick compares the
// present look with the past and returns what rings and what was missed. The watch also writes
// lastRung and enabled back into that vector, so the vector, once saved, is what keeps a day from
// ringing twice across restarts. A watch's first tick only sets the point to compare with, so a
// test takes one look before the time it is after. The watch and the ring get the time as an
// argument, which lets a test jump the clock by hand.
constexpr const char* kFile = "WakeAlarms.json";

// Tuesday 22 December 2026.
DateTime at(int day, int hour, int minute, int second = 0) { return DateTime::fromParts(2026, 12, day, hour, minute, second); }

// An empty days list makes a once alarm; otherwise 1 is Monday and 7 is Sunday, so the 22nd is day
// 2. The fields not set here keep WakeAlarm's defaults, with which an alarm is not held back by
// the time it was set.
WakeAlarm alarm(int id, int hour, int minute, std::vector<int> days = {}) {
    WakeAlarm a;
    a.id = id;
    a.hour = hour;
    a.minute = minute;
    a.days = std::move(days);
    return a;
}

// The store is declared last, so the files, log and clock it is given are built before it and
// destroyed after it. The fixed 06:00 also decides the time stamp in the names of files kept
// aside.
struct Fixture {
    MemoryFiles files;
    RecordingLog log;
    ManualClock clock{at(22, 6, 0)};
    WakeAlarmStore store{files, log, clock};
};

// --- The file --------------------------------------------------------------------------------

TEST(WakeAlarmFile, ReadsTheEntriesAndWritesThemBackWithTheirRecords) {
    Fixture f;
    // The days are out of order with Monday twice. The second entry sits on the upper limits:
    // sound 25 and snooze 30 are accepted here, while 26 and 31 are refused in the next test.
    f.files.files[kFile] = R"({"alarms": [{"id": 1, "time": "07:00", "days": [5,1,2,3,4,1], "sound": 3,
        "enabled": true, "label": "Work", "snooze": 9},
        {"id": 4, "time": "23:59", "days": [], "sound": 25, "enabled": false, "label": "清晨", "snooze": 30}]})";
    f.store.load();
    ASSERT_EQ(f.store.alarms().size(), 2u);
    const WakeAlarm& a = f.store.alarms()[0];
    EXPECT_EQ(a.timeText(), "07:00");
    EXPECT_EQ(a.days, (std::vector<int>{1, 2, 3, 4, 5})) << "sorted, each day once";
    EXPECT_EQ(a.sound, 3);
    EXPECT_EQ(a.label, "Work");
    EXPECT_TRUE(f.store.alarms()[1].once());
    EXPECT_FALSE(f.store.alarms()[1].enabled);

    // Set by hand in place of the watch, which writes this field when an alarm rings.
    f.store.alarms()[0].lastRung = DateTime::fromParts(2026, 12, 21);
    ASSERT_TRUE(f.store.save());
    // A second fixture shares nothing with the first but the file's text, so whatever it reads
    // must have gone through save and load.
    Fixture g;
    g.files.files[kFile] = f.files.files.at(kFile);
    g.store.load();
    ASSERT_EQ(g.store.alarms().size(), 2u);
    EXPECT_EQ(g.store.alarms()[0].lastRung, DateTime::fromParts(2026, 12, 21)) << "the record survives a restart";
    EXPECT_EQ(g.store.alarms()[1].label, "清晨");
    EXPECT_EQ(g.store.alarms()[1].timeText(), "23:59");
    EXPECT_TRUE(g.log.errors().empty());
}

TEST(WakeAlarmFile, ABadEntryIsSkippedWithALogLineAndKeptInTheFile) {
    // Each of these entries is not valid; the good one beside it is kept.
    const std::vector<std::string> bad = {
        R"({"id": 2, "time": "24:00"})",         R"({"id": 2, "time": "7:00"})",
        R"({"id": 2, "time": "07:60"})",         R"({"id": 2})",
        R"({"time": "07:00"})",                  R"({"id": 0, "time": "07:00"})",
        R"({"id": 2, "time": "07:00", "days": [0]})", R"({"id": 2, "time": "07:00", "days": [8]})",
        R"({"id": 2, "time": "07:00", "days": 1})",   R"({"id": 2, "time": "07:00", "sound": 26})",
        R"({"id": 2, "time": "07:00", "sound": -1})", R"({"id": 2, "time": "07:00", "snooze": 0})",
        R"({"id": 2, "time": "07:00", "snooze": 31})", R"({"id": 2, "time": "07:00", "enabled": 1})",
        R"({"id": 2, "time": "07:00", "label": 5})",  R"({"id": 1, "time": "08:00"})",
        R"("07:00")",                             R"({"id": 2.5, "time": "07:00"})",
    };
    for (const std::string& entry : bad) {
        Fixture f;
        // The good entry comes first and has id 1, so the bad entry that repeats id 1 is the one
        // dropped: the first holder of an id keeps it.
        f.files.files[kFile] = R"({"alarms": [{"id": 1, "time": "06:30"}, )" + entry + "]}";
        f.store.load();
        ASSERT_EQ(f.store.alarms().size(), 1u) << entry;
        EXPECT_EQ(f.store.alarms()[0].timeText(), "06:30") << entry;
        ASSERT_EQ(f.log.errors().size(), 1u) << entry;
        EXPECT_NE(f.log.errors()[0].find("WakeAlarms: an entry is skipped"), std::string::npos) << entry;
        // Nothing stored is lost by a save, and a new alarm never takes the skipped entry's id.
        ASSERT_TRUE(f.store.save());
        // The skipped entry is compared as parsed JSON, so it must come back unchanged in value
        // and in its old position, though not necessarily in its old spacing.
        const auto doc = nlohmann::json::parse(f.files.files.at(kFile));
        EXPECT_EQ(doc["alarms"].size(), 2u) << entry;
        EXPECT_EQ(doc["alarms"][1], nlohmann::json::parse(entry));
        const auto e = nlohmann::json::parse(entry);
        // The order of the checks matters: one entry is a bare string, and looking up an absent
        // key in a const object is undefined in this JSON library. An id of 2.5 does not equal 2,
        // so it leaves 2 free.
        const bool takesTwo = e.is_object() && e.contains("id") && e["id"] == 2;
        // The id 0 passed in is only a placeholder that the store replaces. With 1 in use the new
        // alarm gets 2, and with a skipped entry holding 2 it gets 3.
        EXPECT_EQ(f.store.add(alarm(0, 7, 0)).id, takesTwo ? 3 : 2) << entry;
    }
}

TEST(WakeAlarmFile, AFileThatDoesNotParseIsKeptAsideAndANewOneStarted) {
    // Some of these texts are valid JSON but have no array under "alarms"; they are handled just
    // like text that cannot be parsed.
    for (const std::string text : {"{\"alarms\": [", "[]", "{\"alarm\": []}", "{\"alarms\": {}}", ""}) {
        Fixture f;
        f.files.files[kFile] = text;
        // This is the very name the store would pick at the fixture's 06:00:00, so it is forced on
        // to the suffix -2 and must not overwrite the older copy.
        f.files.files["WakeAlarms.json.corrupt-20261222-060000"] = "older";
        f.store.load();
        EXPECT_TRUE(f.store.alarms().empty());
        EXPECT_EQ(f.files.files.at("WakeAlarms.json.corrupt-20261222-060000-2"), text) << "kept, the older copy too";
        EXPECT_EQ(f.files.files.at("WakeAlarms.json.corrupt-20261222-060000"), "older");
        EXPECT_EQ(nlohmann::json::parse(f.files.files.at(kFile)), nlohmann::json::parse(R"({"alarms": []})"));
        EXPECT_TRUE(f.log.contains("it is kept as WakeAlarms.json.corrupt-20261222-060000-2")) << text;
    }
}

TEST(WakeAlarmFile, ABadFileThatCannotBeKeptAsideIsLeftAsItIs) {
    Fixture f;
    f.files.files[kFile] = "{broken";
    // From here each write fails with this error number, which must turn up again in the log line
    // checked at the end.
    f.files.failWrites = 28;
    f.store.load();
    // The empty replacement may be written only after the copy exists; otherwise the user's only
    // copy of the text would be lost.
    EXPECT_EQ(f.files.files.at(kFile), "{broken");
    EXPECT_TRUE(f.log.contains("could not be kept aside"));
    EXPECT_FALSE(f.store.save()) << "a failed write is reported, not taken as saved";
    EXPECT_TRUE(f.log.contains("errno 28"));
}

TEST(WakeAlarmFile, NoFileMeansNoAlarmsAndNothingWritten) {
    Fixture f;
    f.store.load();
    EXPECT_TRUE(f.store.alarms().empty());
    EXPECT_TRUE(f.files.files.empty()) << "nothing changes while no alarm is set";
}

// --- When it rings ---------------------------------------------------------------------------

// Runs the watch second by second from `from` to `to`, collecting what rang and what was missed.
struct Heard {
    // Both lists grow over successive stepTo calls with the same Heard, so an expectation made
    // later in a test covers everything since its start.
    std::vector<AlarmDue> ring, missed;
};
// Both ends are included, so equal ends give a single look. The gap between two calls is seen by
// the watch as a jump of the clock, which is how the tests below make one.
void stepTo(AlarmWatch& w, std::vector<WakeAlarm>& alarms, DateTime from, DateTime to, Heard& out) {
    for (DateTime t = from; t <= to; t = t.addSeconds(1)) {
        AlarmWatch::Result r = w.tick(alarms, t);
        out.ring.insert(out.ring.end(), r.ring.begin(), r.ring.end());
        out.missed.insert(out.missed.end(), r.missed.begin(), r.missed.end());
    }
}

TEST(WakeAlarmWatch, RingsAtItsMinuteOncePerDayOnItsDaysOnly) {
    // Mondays to Fridays at 07:00; Tuesday 22nd to Monday 28th.
    std::vector<WakeAlarm> alarms{alarm(1, 7, 0, {1, 2, 3, 4, 5})};
    AlarmWatch w;
    Heard run;
    // Steps of 20 s from 06:59:00 still land exactly on 07:00:00, so each ring is on time, and a
    // week needs far fewer looks than second by second.
    for (DateTime t = at(22, 6, 59); t < at(28, 7, 2); t = t.addSeconds(20)) {
        AlarmWatch::Result r = w.tick(alarms, t);
        run.ring.insert(run.ring.end(), r.ring.begin(), r.ring.end());
        run.missed.insert(run.missed.end(), r.missed.begin(), r.missed.end());
    }
    std::vector<AlarmDue> expected;
    // The 26th and 27th are a Saturday and a Sunday, so they are absent. Each entry holds the
    // alarm's id, the moment it was due and whether it is late.
    for (int d : {22, 23, 24, 25, 28}) expected.push_back({1, at(d, 7, 0), false});
    EXPECT_EQ(run.ring, expected);
    EXPECT_TRUE(run.missed.empty());
    // Only the date is kept in lastRung, not the time: it answers whether that day has rung.
    EXPECT_EQ(alarms[0].lastRung, DateTime::fromParts(2026, 12, 28));
    EXPECT_TRUE(alarms[0].enabled);
}

TEST(WakeAlarmWatch, AOnceAlarmRingsOnceAndTurnsItselfOff) {
    std::vector<WakeAlarm> alarms{alarm(1, 0, 0)};
    AlarmWatch w;
    Heard run;
    stepTo(w, alarms, at(22, 23, 59, 58), at(23, 0, 0, 2), run);
    EXPECT_EQ(run.ring, (std::vector<AlarmDue>{{1, at(23, 0, 0), false}})) << "midnight is its own day";
    EXPECT_FALSE(alarms[0].enabled);
    // A full day later the alarm's time comes round again, and the count stays at one because the
    // alarm is now off.
    stepTo(w, alarms, at(24, 0, 0), at(24, 0, 0), run);
    EXPECT_EQ(run.ring.size(), 1u);
}

// Two rules meet here: a time is due when the clock passes over it going forward, and a day equal
// to lastRung is not rung again. A lastRung on another day, even a later one, blocks nothing, so
// after a visit to 2030 the alarm still rings on 23 December 2026.
TEST(WakeAlarmWatch, JumpsOfTheClock) {
    struct Case {
        const char* what;
        // The first look never rings by itself; it is the point the second is compared with. That
        // is why two looks at 07:00:00 give nothing.
        std::vector<DateTime> looks;  // the clock as the app sees it, one look after another
        std::vector<AlarmDue> ring;
        std::vector<AlarmDue> missed;
    };
    // The limit for ringing late is one hour, included: from 06:50 to 08:00:00 the alarm is 3600 s
    // late and rings, while at 08:00:01 it is 3601 s late and is only reported as missed.
    const AlarmDue onTime{1, at(22, 7, 0), false}, late{1, at(22, 7, 0), true};
    const std::vector<Case> cases = {
        {"forward over it rings late", {at(22, 6, 50), at(22, 7, 40)}, {late}, {}},
        {"forward to exactly an hour late", {at(22, 6, 50), at(22, 8, 0)}, {late}, {}},
        {"forward more than an hour: missed", {at(22, 6, 50), at(22, 8, 0, 1)}, {}, {late}},
        {"forward a day: only the latest day", {at(21, 6, 50), at(22, 7, 30)}, {late}, {}},
        {"back after ringing: no second ring",
         {at(22, 6, 59, 59), at(22, 7, 0), at(22, 6, 30), at(22, 6, 59, 59), at(22, 7, 0), at(22, 7, 1)}, {onTime}, {}},
        {"back to the day before: that day rings", {at(22, 6, 59, 59), at(22, 7, 0), at(21, 6, 59, 59), at(21, 7, 0)},
         {onTime, {1, at(21, 7, 0), false}}, {}},
        {"a clock that was far ahead, set right: the days to come ring",
         {at(22, 6, 59, 59), at(22, 7, 0), DateTime::fromParts(2030, 1, 1, 7, 30), at(23, 6, 59, 59), at(23, 7, 0)},
         {onTime, {1, DateTime::fromParts(2030, 1, 1, 7, 0), true}, {1, at(23, 7, 0), false}}, {}},
        {"back over it before it rang: not rung", {at(22, 7, 30), at(22, 6, 30), at(22, 6, 59, 59)}, {}, {}},
        {"a clock that stands still", {at(22, 7, 0), at(22, 7, 0)}, {}, {}},
    };
    for (const Case& c : cases) {
        // Both are made afresh for each case, since tick leaves its lastRung in the alarm and its
        // last look in the watch, and either would alter the next case.
        std::vector<WakeAlarm> alarms{alarm(1, 7, 0, {1, 2, 3, 4, 5, 6, 7})};
        AlarmWatch w;
        Heard run;
        for (DateTime t : c.looks) {
            AlarmWatch::Result r = w.tick(alarms, t);
            run.ring.insert(run.ring.end(), r.ring.begin(), r.ring.end());
            run.missed.insert(run.missed.end(), r.missed.begin(), r.missed.end());
        }
        EXPECT_EQ(run.ring, c.ring) << c.what;
        EXPECT_EQ(run.missed, c.missed) << c.what;
    }
}

TEST(WakeAlarmWatch, DaylightSaving) {
    // Spring: 01:59:59 is followed by 03:00:00; an alarm at 02:30 rings at the hour's end, late.
    {
        // No time zone is involved; the change is played as a jump in local time. At 03:00:00 one
        // look passes both alarms: 02:30 is 30 minutes behind, within the hour, so it rings late,
        // and 03:00 is on time.
        std::vector<WakeAlarm> alarms{alarm(1, 2, 30, {1, 2, 3, 4, 5, 6, 7}), alarm(2, 3, 0, {1, 2, 3, 4, 5, 6, 7})};
        AlarmWatch w;
        Heard run;
        stepTo(w, alarms, at(22, 1, 59, 55), at(22, 1, 59, 59), run);
        stepTo(w, alarms, at(22, 3, 0, 0), at(22, 3, 0, 5), run);
        EXPECT_EQ(run.ring, (std::vector<AlarmDue>{{1, at(22, 2, 30), true}, {2, at(22, 3, 0), false}}));
    }
    // Autumn: 02:59:59 is followed by 02:00:00 again; an alarm at 02:30 rings once.
    {
        std::vector<WakeAlarm> alarms{alarm(1, 2, 30, {1, 2, 3, 4, 5, 6, 7})};
        AlarmWatch w;
        Heard run;
        stepTo(w, alarms, at(22, 2, 0, 0), at(22, 2, 59, 59), run);
        // The second pass steps back an hour and goes over 02:30 once more; the lastRung written
        // in the first pass is what keeps it silent.
        stepTo(w, alarms, at(22, 2, 0, 0), at(22, 3, 10, 0), run);
        EXPECT_EQ(run.ring, (std::vector<AlarmDue>{{1, at(22, 2, 30), false}}));
        EXPECT_TRUE(run.missed.empty());
    }
}

TEST(WakeAlarmWatch, MissedWhileClosedIsSaidOnceAtTheNextStart) {
    // Alarm 3 is set for Tuesday only, so its 20:00 is still to come when the app starts on
    // Tuesday morning.
    std::vector<WakeAlarm> alarms{alarm(1, 7, 0, {1, 2, 3, 4, 5, 6, 7}), alarm(2, 6, 0), alarm(3, 20, 0, {2}),
                                  alarm(4, 9, 0, {2}), alarm(5, 9, 30, {2})};
    alarms[4].since = at(22, 9, 30, 30);  // set after its own time today: not missed
    AlarmWatch w;
    // Started at 09:30:40: 07:00 and 06:00 were missed; 20:00 on Monday is more than 12 h ago;
    // 09:00 is missed; 09:30 is in its minute but was only set 10 s before.
    AlarmWatch::Result r = w.start(alarms, at(22, 9, 30, 40));
    // The missed alarms come in the order of the list, not of their times: 07:00 stands before
    // 06:00.
    EXPECT_EQ(r.missed, (std::vector<AlarmDue>{{1, at(22, 7, 0), true}, {2, at(22, 6, 0), true}, {4, at(22, 9, 0), true}}));
    EXPECT_TRUE(r.ring.empty());
    // The flag tells the caller that start altered the alarms, here at least by turning alarm 2
    // off, so that they can be saved.
    EXPECT_TRUE(r.changed);
    EXPECT_FALSE(alarms[1].enabled) << "a missed once alarm is done with too";

    // A restart says nothing again.
    AlarmWatch again;
    // This watch is new and remembers nothing; the silence comes from what the first start wrote
    // into the alarms.
    EXPECT_TRUE(again.start(alarms, at(22, 9, 31)).missed.empty());

    // Started within an alarm's minute: it rings, on time.
    std::vector<WakeAlarm> now{alarm(1, 7, 0)};
    AlarmWatch w2;
    // At 07:00:40 the alarm is 40 s past its time yet not late, because the whole minute counts as
    // on time.
    AlarmWatch::Result r2 = w2.start(now, at(22, 7, 0, 40));
    EXPECT_EQ(r2.ring, (std::vector<AlarmDue>{{1, at(22, 7, 0), false}}));
    EXPECT_TRUE(r2.missed.empty());
}

TEST(WakeAlarmWatch, ANewAlarmDoesNotRingForATimeBeforeItWasSet) {
    Fixture f;
    // The clock has to be moved before add, since the store stamps the new alarm with its clock's
    // time. Without that stamp the start at 07:30 would report 07:00 as missed, as it does for the
    // unstamped alarms of the test above.
    f.clock.set(at(22, 7, 30));
    f.store.add(alarm(0, 7, 0, {1, 2, 3, 4, 5, 6, 7}));
    AlarmWatch w;
    Heard run;
    EXPECT_TRUE(w.start(f.store.alarms(), f.clock.now()).missed.empty());
    stepTo(w, f.store.alarms(), at(22, 7, 30, 1), at(22, 7, 31), run);
    EXPECT_TRUE(run.ring.empty());
    // A clock set back and forward again over its time, the same day: it was not set then.
    w.tick(f.store.alarms(), at(22, 6, 50));
    // Today's 07:00 is still earlier than the 07:30 at which the alarm was set, so passing over it
    // again, now on a clock that was put back, does not ring it.
    stepTo(w, f.store.alarms(), at(22, 6, 59, 59), at(22, 7, 0, 1), run);
    EXPECT_TRUE(run.ring.empty());
    stepTo(w, f.store.alarms(), at(23, 6, 59, 59), at(23, 7, 0, 1), run);
    EXPECT_EQ(run.ring, (std::vector<AlarmDue>{{1, at(23, 7, 0), false}}));
}

TEST(WakeAlarmWatch, AHugeJumpLooksAtAWeekAtMost) {
    // Years forward: bounded work, and the latest day only is reported.
    std::vector<WakeAlarm> alarms{alarm(1, 7, 0, {1, 2, 3, 4, 5, 6, 7})};
    AlarmWatch w;
    w.tick(alarms, at(22, 6, 0));
    // On the last day 07:00 is 90 minutes before 08:30, over the one-hour limit, so it goes to
    // missed and not to ring.
    AlarmWatch::Result r = w.tick(alarms, DateTime::fromParts(9000, 1, 1, 8, 30));
    EXPECT_EQ(r.missed, (std::vector<AlarmDue>{{1, DateTime::fromParts(9000, 1, 1, 7, 0), true}}));
}

// --- The ring --------------------------------------------------------------------------------

TEST(WakeAlarmRinging, TheVolumeRisesFromATenthToFullOverThirtySeconds) {
    // The volume is a fraction from 0 to 1, and 0 while nothing rings. It climbs in a straight
    // line: after 15 of the 30 seconds it is 0.1 + 0.9 * 0.5 = 0.55.
    AlarmRinging r;
    const DateTime t0 = at(22, 7, 0);
    EXPECT_EQ(r.volume(t0), 0.0);
    r.ring(alarm(1, 7, 0), t0);
    EXPECT_NEAR(r.volume(t0), 0.1, 1e-9);
    EXPECT_NEAR(r.volume(t0.addSeconds(15)), 0.55, 1e-9);
    EXPECT_NEAR(r.volume(t0.addSeconds(30)), 1.0, 1e-9);
    EXPECT_NEAR(r.volume(t0.addSeconds(300)), 1.0, 1e-9);
    EXPECT_NEAR(r.volume(t0.addSeconds(-5)), 0.1, 1e-9) << "a clock set back never goes below the start";
}

TEST(WakeAlarmRinging, SnoozeRingsAgainAfterTheAlarmsMinutesWithTheRiseAfresh) {
    AlarmRinging r;
    WakeAlarm a = alarm(1, 7, 0);
    a.snooze = 5;
    const DateTime t0 = at(22, 7, 0);
    r.ring(a, t0);
    // The snooze counts from the moment it is pressed, not from the first ring: 40 s plus 5
    // minutes of 60 s gives 340 s.
    r.snooze(t0.addSeconds(40));
    EXPECT_EQ(r.state(), AlarmRinging::State::Snoozed);
    EXPECT_EQ(r.volume(t0.addSeconds(41)), 0.0);
    EXPECT_EQ(r.snoozedUntil(), t0.addSeconds(340));
    EXPECT_EQ(r.tick(t0.addSeconds(339)), AlarmRinging::Event::None);
    // This tick does more than report: it moves the state back to ringing and starts the rise
    // anew, hence the tenth on the next line.
    EXPECT_EQ(r.tick(t0.addSeconds(340)), AlarmRinging::Event::RingsAgain);
    EXPECT_NEAR(r.volume(t0.addSeconds(340)), 0.1, 1e-9);
    r.stop();
    EXPECT_EQ(r.state(), AlarmRinging::State::Idle);
    // After stop no snooze is left pending, so even a much later tick brings nothing.
    EXPECT_EQ(r.tick(t0.addSeconds(4000)), AlarmRinging::Event::None);
}

TEST(WakeAlarmRinging, LeftRingingItStopsAfterTenMinutes) {
    AlarmRinging r;
    const DateTime t0 = at(22, 7, 0);
    r.ring(alarm(1, 7, 0), t0);
    EXPECT_EQ(r.tick(t0.addSeconds(599)), AlarmRinging::Event::None);
    EXPECT_EQ(r.tick(t0.addSeconds(600)), AlarmRinging::Event::TimedOut);
    EXPECT_EQ(r.state(), AlarmRinging::State::Idle);
    // A clock set back while ringing does not make it ring for ever.
    r.ring(alarm(1, 7, 0), t0);
    // The tick is called for its effect: the ring notices that the clock went back and counts its
    // ten minutes from here. From -3600 to -3000 is 600 s, so the next tick times out; counted
    // from t0 that time would lie in the past.
    r.tick(t0.addSeconds(-3600));
    EXPECT_EQ(r.tick(t0.addSeconds(-3000)), AlarmRinging::Event::TimedOut);
}

}  // namespace
}  // namespace grove::test

// --- In the running app ----------------------------------------------------------------------

namespace grove::test {
namespace {

WakeAlarmClock& wake(App& app) { return *app.get<WakeAlarmClock>("WakeAlarms"); }
// Takes the recorded sounds out of the fixture, so each call sees only those since the last
// takeNew and a second question about the same moment would find nothing. A miss adds its own
// failure with the list of what did play.
bool played(App& app, const std::string& what) {
    const std::vector<std::string> events = app.audio.takeNew();
    for (const std::string& e : events)
        if (e == what) return true;
    ADD_FAILURE() << "not played: " << what << "; played: " << ::testing::PrintToString(events);
    return false;
}

TEST(WakeAlarmApp, RingsSnoozesRingsAgainAndStopsAndARestartDoesNotRingTheDayAgain) {
    App app;
    app.files.files[kFile] = R"({"alarms": [{"id": 1, "time": "07:00", "days": [1,2,3,4,5], "sound": 3,
        "enabled": true, "label": "Work", "snooze": 2}]})";
    app.setTime(2026, 12, 22, 6, 59, 58);
    app.start();
    // Drops the sounds of the start, so that the check below sees only what came with the ring.
    app.audio.takeNew();
    app.seconds(1);
    EXPECT_EQ(wake(app).ringing().state(), AlarmRinging::State::Idle);
    // Goes half a second past 07:00:00, so the result does not hang on which frame reaches the
    // exact second.
    app.seconds(1.5);
    ASSERT_EQ(wake(app).ringing().state(), AlarmRinging::State::Ringing);
    EXPECT_TRUE(app.log.contains("Wake alarm rings: 07:00 Work"));
    EXPECT_FALSE(wake(app).late());
    EXPECT_TRUE(played(app, "alarm 3 loop")) << "the alarm's own sound";
    EXPECT_NE(app.files.files.at(kFile).find("\"lastRung\": \"2026-12-22\""), std::string::npos) << "recorded at once";

    EXPECT_TRUE(app.node("WakeRingWin")->activeInHierarchy());
    EXPECT_EQ(app.get<Label>("WakeRingWin/Column/Time")->text(), "07:00");
    EXPECT_EQ(app.get<Label>("WakeRingWin/Column/Label")->text(), "Work");
    EXPECT_EQ(app.get<Label>("WakeRingWin/Column/SnoozeBtn")->text(), "Snooze");
    app.tap("WakeRingWin/Column/SnoozeBtn");
    EXPECT_FALSE(app.node("WakeRingWin")->activeInHierarchy());
    // The snooze in the file is 2 minutes, so after 118 s it still waits and 2 s more bring the
    // ring back.
    app.seconds(118);
    EXPECT_EQ(wake(app).ringing().state(), AlarmRinging::State::Snoozed);
    app.seconds(2);
    EXPECT_EQ(wake(app).ringing().state(), AlarmRinging::State::Ringing);
    EXPECT_TRUE(app.log.contains("Wake alarm rings again after its snooze: 07:00 Work"));
    EXPECT_TRUE(played(app, "alarm 3 loop"));
    EXPECT_TRUE(app.node("WakeRingWin")->activeInHierarchy());
    // The key is only handed in here; it takes effect in the frame that follows.
    app.rt->key(Key::Space);
    app.frame();
    EXPECT_EQ(wake(app).ringing().state(), AlarmRinging::State::Snoozed) << "Space snoozes";
    app.seconds(121);
    ASSERT_EQ(wake(app).ringing().state(), AlarmRinging::State::Ringing);
    app.rt->key(Key::Return);
    app.frame();
    EXPECT_EQ(wake(app).ringing().state(), AlarmRinging::State::Idle);
    EXPECT_FALSE(app.node("WakeRingWin")->activeInHierarchy());

    // Started again, the clock set back over 07:00: today has rung.
    app.setTime(2026, 12, 22, 6, 59, 0);
    // The restarted app has only the saved file to go by, so this shows the written lastRung at
    // work. The 90 s run from 06:59:00 to 07:00:30, right over the alarm's time.
    app.restart();
    app.seconds(90);
    EXPECT_EQ(wake(app).ringing().state(), AlarmRinging::State::Idle);
    EXPECT_TRUE(wake(app).missed.empty());
    EXPECT_FALSE(app.node("WakeMissedNote")->activeInHierarchy());
}

TEST(WakeAlarmApp, LeftRingingItStopsAfterTenMinutesAndCountsAsMissed) {
    App app;
    app.files.files[kFile] = R"({"alarms": [{"id": 1, "time": "07:00", "label": "Train"}]})";
    // The app starts in the alarm's own minute, so it rings at once and is not reported as missed
    // while closed.
    app.setTime(2026, 12, 22, 7, 0, 0);
    app.start();
    app.frame();
    ASSERT_EQ(wake(app).ringing().state(), AlarmRinging::State::Ringing);
    app.tap("WakeRingWin/Column/Time");  // a touch beside the buttons changes nothing
    EXPECT_EQ(wake(app).ringing().state(), AlarmRinging::State::Ringing);
    // The two waits add up to the 600 s limit, with a look shortly before it to show that the ring
    // is not cut short.
    app.seconds(598);
    EXPECT_EQ(wake(app).ringing().state(), AlarmRinging::State::Ringing);
    app.seconds(2);
    EXPECT_EQ(wake(app).ringing().state(), AlarmRinging::State::Idle);
    EXPECT_EQ(wake(app).missed, (std::vector<std::string>{"07:00 Train"}));
    EXPECT_EQ(app.get<Label>("WakeMissedNote/Text")->text(), "Missed alarm: 07:00 Train") << "said on the main screen";
    app.tap("WakeMissedNote");
    EXPECT_FALSE(app.node("WakeMissedNote")->activeInHierarchy());
    EXPECT_NE(app.files.files.at(kFile).find("\"enabled\": false"), std::string::npos) << "a once alarm is done";
}

TEST(WakeAlarmApp, AStartSaysWhatWasMissedWhileClosed) {
    App app;
    app.files.files[kFile] = R"({"alarms": [{"id": 1, "time": "07:00", "label": "Work"}, {"id": 2, "time": "19:00"}]})";
    // At 08:15 the look back of 12 hours reaches to 20:15 the evening before. The alarm of 07:00
    // lies inside it, is reported and stays silent.
    app.setTime(2026, 12, 22, 8, 15, 0);
    app.start();
    EXPECT_EQ(wake(app).missed, (std::vector<std::string>{"07:00 Work"})) << "19:00 yesterday is more than 12 hours ago";
    EXPECT_TRUE(app.log.contains("Wake alarm missed while closed: 07:00 Work"));
    EXPECT_TRUE(app.node("WakeMissedNote")->activeInHierarchy());
    EXPECT_EQ(wake(app).ringing().state(), AlarmRinging::State::Idle);
}

TEST(WakeAlarmApp, AtNightARingLightsTheScreenToDay) {
    App app;
    app.prefs.setInt("NightMode", 1);
    app.files.files[kFile] = R"({"alarms": [{"id": 1, "time": "07:00", "days": [2]}]})";
    app.setTime(2026, 12, 22, 6, 59, 50);
    app.start();
    // Leaves the app time to settle into night while it is still before 07:00, so the waking seen
    // later can come only from the ring.
    app.seconds(2);
    auto* night = app.get<NightMode>("NightMode");
    ASSERT_TRUE(night->isNight()) << "the fixture's night";
    app.seconds(10);
    EXPECT_EQ(wake(app).ringing().state(), AlarmRinging::State::Ringing);
    EXPECT_TRUE(night->isWoken());
    // A wait of 30 s is longer than the 15 s in which the screen goes dark again after the stop
    // below, so it shows that the ring itself keeps the screen lit.
    app.seconds(30);
    EXPECT_TRUE(night->isWoken()) << "lit for as long as it rings";
    app.tap("WakeRingWin/Column/StopBtn");
    EXPECT_EQ(wake(app).ringing().state(), AlarmRinging::State::Idle);
    app.seconds(15);
    EXPECT_FALSE(night->isWoken());
}

}  // namespace
}  // namespace grove::test
