/*
 * Drives a whole app on a settable clock and checks what the flip-clock faces show. A test sets
 * the time, starts the app, steps frames or calls the refresh directly, then compares the face's
 * number fields, its label texts and the state of its animation players. Several tests run two
 * frames first, so that the start has settled before the clock moves on. The last test draws each
 * frame into a recording host and measures where the folding halves land.
 */
#include <cmath>

#include "AppFixture.hpp"
#include "engine/AnimationPlayer.hpp"
#include "faces/timeManager.hpp"
#include "platform/headless/RecordingHost.hpp"
#include "screen/UIManager.hpp"
#include "settings/DataManager.hpp"
#include "settings/ModelManager.hpp"

namespace grove::test {
namespace {

// The lookup result is dereferenced unchecked, here and in the two helpers below, so call them
// only once the scene holds the component; the tests call start() first.
ModelManager& model(App& app) { return *app.scene().findComponent<ModelManager>("ModelManager"); }
timeManager& face(App& app, const char* name) { return *app.scene().findComponent<timeManager>(name); }
UIManager& ui(App& app) { return *app.scene().findComponent<UIManager>("UIManager"); }

// The four halves of one card as "upUp upDown downUp downDown".
std::string card(App& app, const std::string& faceName, const std::string& prefix, const std::string& suffix = "") {
    // The suffix picks the second digit of a split card: prefix "Second" with suffix "2" reads
    // "SecondUpUpText2" and its three siblings.
    std::string out;
    for (const char* h : {"UpUpText", "UpDownText", "DownUpText", "DownDownText"}) {
        if (!out.empty()) out += ' ';
        out += app.textOf(faceName + "/" + prefix + h + suffix);
    }
    return out;
}

TEST(FlipFace, StartWritesTheWholeFace) {
    App app;
    app.setTime(2026, 12, 22, 21, 6, 42);
    app.start();
    EXPECT_EQ(card(app, "HMSWin", "Hour"), "21 21 21 21");
    EXPECT_EQ(card(app, "HMSWin", "Minute"), "06 06 06 06");
    // Seconds use one card per digit, unlike hours and minutes: 42 gives "4" on the first card and
    // "2" on the second.
    EXPECT_EQ(card(app, "HMSWin", "Second"), "4 4 4 4");
    EXPECT_EQ(card(app, "HMSWin", "Second", "2"), "2 2 2 2");
    EXPECT_EQ(app.textOf("HMSWin/AMPM"), "");
    EXPECT_EQ(app.textOf("HMSWin/WeekText"), "Tue");
    EXPECT_EQ(app.textOf("HMSWin/DayText"), "Dec 22,2026");
    EXPECT_EQ(face(app, "HMSWin").week, "Tuesday");
}

TEST(FlipFace, MidnightFlipsSecondsMinuteAndHourInTheSameFrame) {
    App app;
    // 100 ms before midnight leaves room for the two settling frames; the assertion on second 59
    // below stops the test if they already crossed it.
    app.setTime(2026, 12, 31, 23, 59, 59, 900);
    app.start();
    app.frames(2);  // settle: the initial state has ended, nothing changed yet
    timeManager& f = face(app, "HMSWin");
    ASSERT_EQ(f.second, 59);
    // Step until the clock passes midnight; the frame that sees it starts all three flips.
    int guard = 0;
    while (app.clock.now().second() == 59 && guard++ < 20) app.frame();
    // The fields take the new values as the flip starts, not when it ends, while the labels still
    // carry both old and new.
    EXPECT_EQ(f.second, 0);
    EXPECT_EQ(f.minute, 0);
    EXPECT_EQ(f.hour, 0);
    EXPECT_EQ(f.SecondChangeAnim->state(), "flip");
    EXPECT_EQ(f.MinuteChangeAnim->state(), "flip");
    EXPECT_EQ(f.HourChangeAnim->state(), "flip");
    // A position this near the clip's start shows that the hour flip began in this very frame,
    // together with the seconds and not after them.
    EXPECT_LT(f.HourChangeAnim->normalizedTime(), 0.1f);
    // During a flip the two Up labels hold the old value and the two Down labels the new one,
    // hence 23 twice, then 00 twice.
    EXPECT_EQ(card(app, "HMSWin", "Hour"), "23 23 00 00");
    EXPECT_EQ(card(app, "HMSWin", "Minute"), "59 59 00 00");
    EXPECT_EQ(card(app, "HMSWin", "Second"), "5 5 0 0");
    EXPECT_EQ(card(app, "HMSWin", "Second", "2"), "9 9 0 0");
    // The date line follows the new day while the face keeps flipping.
    app.frames(3);
    EXPECT_EQ(app.textOf("HMSWin/DayText"), "Jan 1,2027");
    EXPECT_EQ(app.textOf("HMSWin/WeekText"), "Fri");
}

TEST(FlipFace, NoFlipStartsWhileTheLastOneRuns) {
    App app;
    app.setTime(2026, 12, 22, 10, 0, 0);
    app.start();
    app.frames(2);
    timeManager& f = face(app, "HMSWin");
    // Hold the minute player in a running flip by restarting it every frame.
    app.clock.set(DateTime::fromParts(2026, 12, 22, 10, 1, 0));
    app.frame();
    ASSERT_EQ(f.minute, 1);
    // The second change arrives one frame after the first, so the minute field stays at 1 and the
    // labels keep the pair 00 and 01 until the running flip is over.
    app.clock.set(DateTime::fromParts(2026, 12, 22, 10, 2, 0));
    app.frame();  // the flip to 01 is still running
    EXPECT_EQ(f.minute, 1);
    EXPECT_EQ(card(app, "HMSWin", "Minute"), "00 00 01 01");
    app.seconds(0.7);  // the flip has ended: the next change goes straight to the clock's value
    EXPECT_EQ(f.minute, 2);
    // The old half is 01, the value last flipped to, so the delayed change continues from what the
    // card showed and not from 00.
    EXPECT_EQ(card(app, "HMSWin", "Minute"), "01 01 02 02");
}

TEST(FlipFace, ClockSetBackFlipsToTheEarlierValue) {
    App app;
    app.setTime(2026, 12, 22, 10, 30, 10);
    app.start();
    app.frames(2);
    // Only the minute differs, 30 to 29. A face that flipped only on a larger value would stay at
    // 30 here.
    app.clock.set(DateTime::fromParts(2026, 12, 22, 10, 29, 10));
    app.frame();
    EXPECT_EQ(card(app, "HMSWin", "Minute"), "30 30 29 29");
}

TEST(FlipFace, SecondsAdvanceEverySecondAndTheClipIsShorterThanASecond) {
    App app;
    app.setTime(2026, 12, 22, 10, 30, 0);
    app.start();
    const AnimClip* clip = face(app, "HMSWin").SecondChangeAnim->clip("flip");
    ASSERT_NE(clip, nullptr);
    // A flip is not started while another runs, so a clip of a second or more would make the
    // seconds card skip values, and a looping clip would not end by itself.
    EXPECT_LT(clip->length, 1.0f);
    EXPECT_FALSE(clip->loop);
    // The extra 0.05 s puts the last frames past the fifth second, so the result does not hang on
    // a frame landing exactly on it.
    app.seconds(5.05);
    EXPECT_EQ(face(app, "HMSWin").second, 5);
}

TEST(FlipFace, PlainModeRewritesEveryFrameWithoutAnimation) {
    App app;
    app.setTime(2026, 12, 22, 10, 30, 0);
    app.start();
    model(app).FlipClcokMode = 0;
    app.frames(2);
    Label* l = app.get<Label>("HMSWin/MinuteUpUpText");
    // The time is still 10:30, so a face that writes only on change would leave this marker in
    // place; getting "30" back proves the unconditional rewrite.
    l->setText("xx");
    app.frame();
    EXPECT_EQ(l->text(), "30");
    // 61 seconds carry the clock past 10:31:00. All four halves then agree, because plain mode has
    // no old and new pair.
    app.seconds(61);
    EXPECT_EQ(card(app, "HMSWin", "Minute"), "31 31 31 31");
    EXPECT_EQ(face(app, "HMSWin").MinuteChangeAnim->state(), AnimationPlayer::InitialState);
    EXPECT_EQ(face(app, "HMSWin").SecondChangeAnim->state(), AnimationPlayer::InitialState);
}

TEST(FlipFace, AModeOutsideZeroAndOneFreezesTheFace) {
    App app;
    app.setTime(2026, 12, 22, 10, 30, 0);
    app.start();
    model(app).FlipClcokMode = 2;
    app.seconds(65);
    EXPECT_EQ(card(app, "HMSWin", "Minute"), "30 30 30 30");
    // The field stays at 30 as well as the labels, although the clock has passed 10:31, so this
    // mode stops the face's state and not just its drawing.
    EXPECT_EQ(face(app, "HMSWin").minute, 30);
}

struct TwelveHourCase {
    int hour;
    const char* shown;
    const char* mark;
};

TEST(FlipFace, TwelveHourDisplay) {
    // The cases sit on the edges of the 12-hour rule: hours 0 and 12 both show 12 but differ in
    // the mark, and 13 is the first hour that wraps, to 01.
    const TwelveHourCase cases[] = {{0, "12", "AM"},  {1, "01", "AM"},  {11, "11", "AM"}, {12, "12", "PM"},
                                    {13, "01", "PM"}, {23, "11", "PM"}};
    for (const auto& c : cases) {
        App app;
        app.setTime(2026, 12, 22, c.hour, 30, 0);
        app.start();
        model(app).Time24Mode = 0;
        // The mode changes after the start has written the labels, and no frame is run, so the
        // refresh alone must bring the new hour text and mark.
        ui(app).intUI();
        EXPECT_EQ(card(app, "HMSWin", "Hour"), std::string(c.shown) + " " + c.shown + " " + c.shown + " " + c.shown)
            << c.hour;
        EXPECT_EQ(app.textOf("HMSWin/AMPM"), c.mark) << c.hour;
    }
}

struct HourFlipCase {
    int from;
    const char* before;
    const char* after;
    const char* markAfter;
};

TEST(FlipFace, TwelveHourFlips) {
    // From 11 the mark turns to PM as 12 appears; from 12 the card wraps to 01 and the mark stays
    // PM; from 23 the card shows 12 and the mark turns to AM.
    const HourFlipCase cases[] = {{11, "11", "12", "PM"}, {12, "12", "01", "PM"}, {23, "11", "12", "AM"}};
    for (const auto& c : cases) {
        App app;
        app.setTime(2026, 12, 22, c.from, 59, 59, 950);
        app.start();
        model(app).Time24Mode = 0;
        ui(app).intUI();
        // The clock starts 50 ms before the hour, and these frames carry it across, so the card
        // holds both hours while the mark already follows the new one.
        app.frames(6);
        EXPECT_EQ(card(app, "HMSWin", "Hour"),
                  std::string(c.before) + " " + c.before + " " + c.after + " " + c.after)
            << c.from;
        EXPECT_EQ(app.textOf("HMSWin/AMPM"), c.markAfter) << c.from;
    }
}

TEST(FlipFace, TheRefreshRewritesOnlyTheTwoMainFlipFaces) {
    App app;
    app.setTime(2026, 12, 22, 10, 30, 0);
    app.start();
    for (const char* f : {"HMSWin", "HMWin", "HMWin1", "HMSWin2"}) app.get<Label>(std::string(f) + "/MinuteDownUpText")->setText("--");
    // No frame runs between the placeholder and the checks, so whatever replaced "--" was written
    // by this call.
    ui(app).intUI();
    EXPECT_EQ(app.textOf("HMSWin/MinuteDownUpText"), "30");
    EXPECT_EQ(app.textOf("HMWin/MinuteDownUpText"), "30");
    EXPECT_EQ(app.textOf("HMWin1/MinuteDownUpText"), "--");
    EXPECT_EQ(app.textOf("HMSWin2/MinuteDownUpText"), "--");
}

TEST(FlipFace, AFaceShownLaterStartsWithTheCurrentTime) {
    App app;
    app.setTime(2026, 12, 22, 10, 30, 0);
    app.start();
    model(app).ClockStyleId = 6;
    // The clock jumps from 10:30 to 11:45 before the face is shown. Four equal halves below mean
    // it opens on the current time without flipping from the old one.
    app.clock.set(DateTime::fromParts(2026, 12, 22, 11, 45, 0));
    ui(app).intUI();
    app.frame();
    EXPECT_TRUE(app.shown("HMSWin2"));
    EXPECT_FALSE(app.shown("HMSWin"));
    EXPECT_EQ(card(app, "HMSWin2", "Hour"), "11 11 11 11");
    EXPECT_EQ(card(app, "HMSWin2", "Minute"), "45 45 45 45");
}


// A clock that moves on by one millisecond each time it is read, as a real clock does while a
// refresh runs: the reads of one refresh can fall on both sides of an hour.
class CreepingClock : public DeviceClock {
public:
    explicit CreepingClock(DateTime start) : t_(start) {}
    DateTime now() const override {
        // The counter and the time are mutable because now() is const. The value from before the
        // step is returned, so the first read gives the start time itself.
        ++reads;
        const DateTime t = t_;
        t_ = t_.addMilliseconds(1);
        return t;
    }
    mutable int reads = 0;

private:
    mutable DateTime t_;
};

TEST(FlipFace, ARefreshReadsTheClockOnceAndShowsOneTime) {
    struct Case {
        const char* what;
        int flip, time24;
    } cases[] = {{"plain", 0, 1}, {"flip", 1, 1}, {"flip, 12-hour", 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        App app;
        app.setTime(2026, 12, 22, 9, 59, 58);
        app.start();
        model(app).FlipClcokMode = c.flip;
        model(app).Time24Mode = c.time24;
        app.frames(2);
        timeManager& f = face(app, "HMSWin");
        ASSERT_EQ(f.minute, 59);
        // The refresh starts one millisecond before ten o'clock.
        CreepingClock creeping(DateTime::fromParts(2026, 12, 22, 9, 59, 59, 999));
        // The creeping clock lives only for this pass of the loop, so the app's own clock must be
        // put back before it goes out of scope. Calling update() directly limits the count to one
        // refresh.
        app.services.clock = &creeping;
        f.update();
        app.services.clock = &app.clock;
        EXPECT_EQ(creeping.reads, 1);
        // Every card shows the one reading: 09:59:59, never 09:00 or 10:59.
        EXPECT_EQ(f.hour, 9);
        EXPECT_EQ(f.minute, 59);
        EXPECT_EQ(f.second, 59);
        EXPECT_EQ(card(app, "HMSWin", "Hour"), "09 09 09 09");
        EXPECT_EQ(card(app, "HMSWin", "Minute"), "59 59 59 59");
        // The DownUp half holds the new digit in both modes, so one expected value serves all
        // cases: the flip leaves 8 on the upper pair, plain mode writes 9 everywhere.
        EXPECT_EQ(app.textOf("HMSWin/SecondDownUpText2"), "9");
    }
}

}  // namespace
}  // namespace grove::test

namespace grove::test {
namespace {

// Mid-flip, nothing of a card is drawn outside the card: the folding halves stay on their own
// side of the hinge, inside the card's edges, on both designs, every card and screen shape.
TEST(FlipFaceLook, TheFoldingFlapStaysInsideItsCard) {
    for (Vec2 size : {Vec2{1920, 1080}, Vec2{1080, 2340}, Vec2{480, 800}})
    for (const char* faceName : {"HMSWin", "HMSWin2"}) {
        App app;
        app.width = int(size.x), app.height = int(size.y);
        // Going from 21:59:59 to 22:00:00 changes the hour, the minute and both second digits, so
        // all four cards fold at once.
        app.setTime(2026, 12, 24, 21, 59, 58);
        app.start();
        auto& m = *app.scene().findComponent<ModelManager>("ModelManager");
        m.ClockStyleId = faceName == std::string("HMSWin") ? 0 : 6;
        app.scene().findComponent<UIManager>("UIManager")->intUI();
        app.seconds(1.5);  // 21:59:59.5; the next frames flip every card at 22:00:00
        int checked = 0;
        for (int f = 0; f < 50; ++f) {
            app.frame();
            RecordingHost screen(app.width, app.height);
            app.rt->redraw(screen);
            for (const char* card : {"HourCard", "MinuteCard", "SecondCard", "SecondCard2"}) {
                const Node* c = app.node(std::string(faceName) + "/" + card);
                const RectF b = c->worldBounds();
                // The box is rounded outwards with 4 pixels to spare on each side. A card at x
                // 100.5, 200.2 wide, gives a left edge of 96 and a width of 209, so the right
                // limit is 305 against a true 300.7.
                const IRect edge{int(std::floor(b.x)) - 4, int(std::floor(b.y)) - 4, int(std::ceil(b.w)) + 8, int(std::ceil(b.h)) + 8};
                for (const char* part : {"FlapUp", "FlapDown"}) {
                    const Node* half = c->find(part);
                    // A drawn item belongs to a flap when its id is the address of a component on
                    // one of the flap's direct children; deeper descendants are not matched.
                    for (const DisplayItem& i : screen.list()) {
                        bool under = false;
                        for (size_t k = 0; k < half->childCount() && !under; ++k)
                            for (const auto& comp : half->child(k)->components()) under = under || comp.get() == i.id;
                        if (!under) continue;
                        const IRect s = i.screenBounds();
                        if (s.w <= 0 || s.h <= 0) continue;
                        ++checked;
                        EXPECT_GE(s.x, edge.x) << faceName << " " << card << " " << part << " frame " << f;
                        EXPECT_GE(s.y, edge.y) << faceName << " " << card << " " << part << " frame " << f;
                        EXPECT_LE(s.x + s.w, edge.x + edge.w) << faceName << " " << card << " " << part << " frame " << f;
                        EXPECT_LE(s.y + s.h, edge.y + edge.h) << faceName << " " << card << " " << part << " frame " << f;
                        // ...and on its own side of the hinge.
                        const float hinge = b.y + b.h / 2;
                        // Screen y grows downwards, with 2 pixels of tolerance. For a card at y
                        // 100, 200 high, the hinge is 200: FlapUp may reach down to 202 and
                        // FlapDown may start at 198.
                        if (std::string(part) == "FlapUp")
                            EXPECT_LE(s.y + s.h, hinge + 2) << faceName << " " << card << " " << part << " frame " << f;
                        else
                            EXPECT_GE(s.y, hinge - 2) << faceName << " " << card << " " << part << " frame " << f;
                    }
                }
            }
        }
        // Without this floor the test would pass with nothing measured, for instance if no drawn
        // item matched a flap.
        EXPECT_GT(checked, 100);
    }
}

}  // namespace
}  // namespace grove::test
