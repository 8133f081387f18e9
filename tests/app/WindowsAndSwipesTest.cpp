/*
 * Drives the running app through its UIManager, its keys and its pointer events, then checks which
 * nodes are shown, where a window's left offset stands and what was logged. The tests build their
 * own App and call start() first, then move time on by frames or seconds, because slides, key
 * presses and drags take effect as frames run. A slide lasts half a second, so a wait of 0.6 s is
 * enough to see it finished. Swipes and Escape reach the same windows as direct calls, and the
 * counts of PlayOpenWinMoveAnim and PlayCloseWinMoveAnim tell whether they started a slide.
 */
#include "AppFixture.hpp"

#include <set>

#include "screen/SwipeDetector.hpp"
#include "screen/UIManager.hpp"
#include "settings/ModelManager.hpp"

namespace grove::test {
namespace {

UIManager& ui(App& app) { return *app.scene().findComponent<UIManager>("UIManager"); }

// 1920 means one full screen width to the right, where an opening slide begins; 0 means in place.
float offsetOf(App& app, const char* win) { return app.node(win)->offsetMin().x; }

TEST(WindowSlide, OpensFromTheRightInHalfASecondBehindTheMask) {
    App app;
    app.start();
    app.frames(3);
    ui(app).OpenSettingWin();
    EXPECT_TRUE(app.shown("SettingWin"));
    EXPECT_TRUE(app.shown("SafeMaskWin"));
    EXPECT_EQ(offsetOf(app, "SettingWin"), 1920.0f);
    app.seconds(0.25);
    // Half a second holds 25 fixed ticks, so a tick moves the window 1920 / 25 = 76.8 px on
    // average. The tolerance of 96 px leaves room for being one tick early or late.
    EXPECT_NEAR(offsetOf(app, "SettingWin"), 960.0f, 1920.0f * 0.05f);
    EXPECT_TRUE(app.shown("SafeMaskWin"));
    // 0.25 + 0.27 = 0.52 s, just past the end, so both edges must now be exactly 0 and not merely
    // close to it.
    app.seconds(0.27);
    EXPECT_EQ(offsetOf(app, "SettingWin"), 0.0f);
    EXPECT_EQ(app.node("SettingWin")->offsetMax().x, 0.0f);
    EXPECT_FALSE(app.shown("SafeMaskWin"));
    EXPECT_FALSE(ui(app)._isLerping);
}

TEST(WindowSlide, MovesEveryFrameAfterMonthsOfUptime) {
    // About 116 days of uptime: a slide still moves a step at every fixed tick (50 a second),
    // as on the first day.
    App app;
    app.start();
    // One frame of 1e7 s. Near that value a 32-bit float can only step by whole seconds, so a
    // clock kept in one would lose single frames.
    app.rt->frame(1e7);
    app.frame();
    ui(app).OpenSettingWin();
    std::vector<float> at;
    // Half a second is about 30 frames; the cap of 32 ends the loop even if the slide never does,
    // and the check on _isLerping then fails.
    for (int i = 0; i < 32 && ui(app)._isLerping; ++i) {
        app.frame();
        at.push_back(offsetOf(app, "SettingWin"));
    }
    EXPECT_FALSE(ui(app)._isLerping);
    ASSERT_GE(at.size(), 29u);
    EXPECT_EQ(at.back(), 0.0f);
    // Frames come more often than ticks, so two frames in a row may show the same offset, but the
    // window must not move back.
    for (size_t i = 1; i < at.size(); ++i) EXPECT_LE(at[i], at[i - 1]) << "frame " << i;
    // 25 ticks should give about 25 different offsets; a slide that jumped to its end would give
    // far fewer.
    EXPECT_GE(std::set<float>(at.begin(), at.end()).size(), 24u);
}

TEST(WindowSlide, ClosesToTheRightAndHidesAtTheEnd) {
    App app;
    app.start();
    ui(app).OpenFontSettingWin();
    app.seconds(0.6);
    ui(app).CloseFontSettingWin();
    app.seconds(0.25);
    EXPECT_NEAR(offsetOf(app, "FontSettingWin"), 960.0f, 1920.0f * 0.05f);
    EXPECT_TRUE(ui(app).WinOpenCheck()) << "open until the last step hides it";
    app.seconds(0.27);
    EXPECT_FALSE(app.shown("FontSettingWin"));
    EXPECT_FALSE(app.shown("SafeMaskWin"));
    EXPECT_FALSE(ui(app).WinOpenCheck());
}

TEST(WindowSlide, ANewSlideTakesOverAndKeepsTheCloseFlag) {
    App app;
    app.start();
    ui(app).OpenSettingWin();
    app.seconds(0.6);
    ui(app).CloseSettingWin();
    app.seconds(0.2);
    ui(app).OpenFontSettingWin();  // takes over: SettingWin stops where it stands, stays shown
    // The close had run 0.2 of its 0.5 s, so the window stands roughly 768 px out, neither in
    // place nor hidden.
    const float stopped = offsetOf(app, "SettingWin");
    app.seconds(0.6);
    EXPECT_EQ(offsetOf(app, "SettingWin"), stopped);
    EXPECT_TRUE(app.shown("SettingWin"));
    EXPECT_FALSE(app.shown("FontSettingWin")) << "the unfinished close flag hides the new window";
}

TEST(WindowSlide, InstantWindowsUseNeitherSlideNorMask) {
    App app;
    app.start();
    ui(app).OpenAlarmResultWin();
    EXPECT_TRUE(app.shown("AlarmResultWin"));
    EXPECT_FALSE(app.shown("SafeMaskWin"));
    EXPECT_EQ(ui(app).MovingWin, nullptr);
    ui(app).CloseAlarmResultWin();
    EXPECT_FALSE(app.shown("AlarmResultWin"));
}

TEST(WindowSlide, TheMaskBlocksTaps) {
    App app;
    app.start();
    ui(app).OpenSettingWin();
    // Counted after the window is opened, so that only a save caused by the tap could change it.
    const int saves = app.countLog("SetData");
    app.tap("RefreshBtn");
    EXPECT_EQ(app.countLog("SetData"), saves);
}

TEST(WindowSlide, ClosingTheTreeWindowReappliesFaceAndTimerAreaAtOnce) {
    App app;
    app.start();
    ui(app).OpenTreeWin();
    app.seconds(0.6);
    ModelManager& m = *app.scene().findComponent<ModelManager>("ModelManager");
    // Both fields are set directly on the model, and no frame runs between the close and the
    // checks, so CloseTreeWin itself has to apply them: style 1 shows HMWin, ShowAlarm 0 hides
    // AlarmWin.
    m.ClockStyleId = 1;
    m.ShowAlarm = 0;
    ui(app).CloseTreeWin();
    EXPECT_TRUE(app.shown("HMWin"));
    EXPECT_FALSE(app.shown("AlarmWin"));
    EXPECT_TRUE(app.shown("TreeWin")) << "still sliding out";
}

TEST(WindowSlide, OpenWindowCheckCountsOnlyTheTwentyWindows) {
    App app;
    app.start();
    EXPECT_FALSE(ui(app).WinOpenCheck());
    EXPECT_EQ(app.log.lines().back(), "所有窗口都关着");
    for (Node* w : ui(app).windows()) {
        // Activated directly, without a slide, and switched off again below, so each window has to
        // be noticed on its own.
        w->setActive(true);
        EXPECT_TRUE(ui(app).WinOpenCheck()) << w->name();
        EXPECT_EQ(app.log.lines().back(), "有窗口开着");
        w->setActive(false);
    }
}

// Every row of the table: the window exists under its name with a close control when it has a
// close operation, opens as the row says (sliding behind the mask, or at once), and its close
// operation hides it.
TEST(WindowTable, EachRowBuildsOpensAndClosesItsWindow) {
    App app;
    app.start();
    UIManager& u = ui(app);
    for (const WindowInfo& w : UIManager::windowTable()) {
        Node* win = u.*(w.field);
        ASSERT_NE(win, nullptr) << w.name;
        EXPECT_EQ(win->name(), w.name);
        // The close control is named after its operation, which is named after the field.
        const std::string field = w.fieldName ? w.fieldName : w.name;
        // Holds in both directions: a row without a close operation must not have a close control
        // either.
        EXPECT_EQ(win->childByPath("TitleBar/Close" + field) != nullptr, w.close != nullptr) << w.name;
        EXPECT_FALSE(win->activeSelf()) << w.name;
        u.openWindow(w.field);
        EXPECT_TRUE(win->activeSelf()) << w.name;
        EXPECT_EQ(app.shown("SafeMaskWin"), w.slides) << w.name;
        EXPECT_EQ(u.MovingWin == win, w.slides) << w.name;
        app.seconds(0.6);
        EXPECT_EQ(u.topmostWindow(), win) << w.name;
        // A row's own close operation may slide, so it gets time to finish. Rows without one go
        // through closeWindow and get no wait, so they must be hidden at once.
        if (w.close) {
            (u.*(w.close))();
            app.seconds(0.6);
        } else {
            u.closeWindow(w.field);
        }
        EXPECT_FALSE(win->activeSelf()) << w.name;
        EXPECT_FALSE(u.WinOpenCheck()) << w.name;
        u.MovingWin = nullptr;
    }
}

// The key is handled in the frame that follows, so callers can check its first effects right away.
void press(App& app, Key k) {
    app.rt->key(k);
    app.frame();
}

TEST(Keys, EscapeClosesTheTopmostWindowWithItsSlide) {
    App app;
    app.start();
    ui(app).OpenSettingWin();
    app.seconds(0.6);
    ui(app).OpenFontSettingWin();
    app.seconds(0.6);
    press(app, Key::Escape);
    EXPECT_EQ(app.countLog("PlayCloseWinMoveAnim"), 1);
    EXPECT_TRUE(app.shown("FontSettingWin")) << "it slides out";
    EXPECT_TRUE(app.shown("SafeMaskWin"));
    app.seconds(0.6);
    EXPECT_FALSE(app.shown("FontSettingWin"));
    EXPECT_TRUE(app.shown("SettingWin"));
    press(app, Key::Escape);
    app.seconds(0.6);
    EXPECT_FALSE(app.shown("SettingWin"));
    EXPECT_TRUE(app.rt->takeUnhandledKeys().empty());
    // With none open the key goes on to the host (which leaves full screen).
    press(app, Key::Escape);
    EXPECT_EQ(app.rt->takeUnhandledKeys(), std::deque<Key>{Key::Escape});
}

TEST(Keys, EscapesDuringASlideWaitForIt) {
    App app;
    app.start();
    ui(app).OpenSettingWin();
    app.seconds(0.6);
    ui(app).OpenBgColorSettingWin();
    app.seconds(0.1);
    // Three presses while the option window still slides in: it finishes, then each closes one.
    press(app, Key::Escape);
    press(app, Key::Escape);
    press(app, Key::Escape);
    EXPECT_TRUE(app.rt->takeUnhandledKeys().empty());
    // About 0.65 s after the opening began: it ended at 0.5 s and the first close is under way.
    // The second can start only near 1.0 s, so the count is still 1.
    app.seconds(0.5);
    EXPECT_EQ(app.countLog("PlayCloseWinMoveAnim"), 1) << "the first closes once the opening ends";
    app.seconds(1.2);
    EXPECT_FALSE(app.shown("BgColorSettingWin"));
    EXPECT_FALSE(app.shown("SettingWin"));
    EXPECT_FALSE(app.shown("SafeMaskWin"));
    EXPECT_EQ(app.countLog("PlayCloseWinMoveAnim"), 2) << "each window slid out whole, one after the other";
    EXPECT_TRUE(app.rt->takeUnhandledKeys().empty()) << "the spare press is dropped, not sent on";
}

TEST(Keys, EscapeUsesEachWindowsOwnCloseOperation) {
    App app;
    app.start();
    // An instant window closes at once.
    ui(app).OpenAlarmResultWin();
    press(app, Key::Escape);
    EXPECT_FALSE(app.shown("AlarmResultWin"));
    EXPECT_EQ(app.countLog("PlayCloseWinMoveAnim"), 0);
    // The explanation closes together with the settings menu beneath it.
    ui(app).OpenSettingWin();
    app.seconds(0.6);
    ui(app).OpenPrivacyInstructionWin();
    app.seconds(0.6);
    press(app, Key::Escape);
    // Hidden one frame after the key, while SettingWin beneath it still needs its slide to end.
    EXPECT_FALSE(app.shown("PrivacyInstructionWin"));
    app.seconds(0.6);
    EXPECT_FALSE(app.shown("SettingWin"));
    // The tree window re-applies the face on its way out.
    ui(app).OpenTreeWin();
    app.seconds(0.6);
    app.scene().findComponent<ModelManager>("ModelManager")->ClockStyleId = 2;
    press(app, Key::Escape);
    EXPECT_TRUE(app.shown("SimpleNumWin"));
}

// App(false) starts with the notice showing. Escape neither closes it nor stores consent, and the
// key is passed on as if no window were open.
TEST(Keys, ThePrivacyNoticeIsNotAcceptedByEscape) {
    App app(false);
    app.start();
    press(app, Key::Escape);
    EXPECT_TRUE(app.shown("PrivacyWin"));
    EXPECT_EQ(app.prefs.getInt("PrivacyAccepted"), 0);
    EXPECT_EQ(app.rt->takeUnhandledKeys(), std::deque<Key>{Key::Escape});
}

TEST(Keys, CtrlQQuits) {
    App app;
    app.start();
    ui(app).OpenSettingWin();
    // Sent while the settings window is still sliding in: unlike Escape, this key does not wait
    // for the slide.
    press(app, Key::Quit);
    EXPECT_TRUE(app.device.quitRequested());
    EXPECT_TRUE(app.rt->takeUnhandledKeys().empty());
}

struct SwipeCase {
    float dx, dy;       // finger movement in pixels
    const char* word;   // logged word, or nullptr
    const char* opens;  // window that slides in, or nullptr
    bool togglesBar;
};

// Press at the centre, one drag event past 0.1 s of gathered time, release.
void swipe(App& app, float dx, float dy) {
    const Vec2 a{960, 540};
    app.rt->pointer({PointerEvent::Type::Press, a});
    app.frame();
    for (int i = 1; i <= 7; ++i) {
        // Seven equal steps, one a frame: for dx = -100 the finger goes from 960 to 945.7 and on
        // to 860.
        app.rt->pointer({PointerEvent::Type::Drag, {a.x + dx * i / 7, a.y + dy * i / 7}});
        app.frame();
    }
    app.rt->pointer({PointerEvent::Type::Release, {a.x + dx, a.y + dy}});
    app.frame();
}

TEST(Swipes, TheDirectionTable) {
    // Negative dy is upward. A movement of 100 px acts and one of 60 does not. The logged word can
    // be the opposite of the finger's direction: moving left logs "right". Of the two leftward
    // diagonals only the downward one counts.
    const SwipeCase cases[] = {
        {-100, 0, "right", "TreeWin", false},   {0, -100, "up", "SettingWin", false},
        {0, 100, "Down", nullptr, true},        {100, 0, "left", nullptr, false},
        {-100, -100, nullptr, nullptr, false},  {-100, 100, "right", "TreeWin", false},
        {-60, 0, nullptr, nullptr, false},      {0, 60, nullptr, nullptr, false},
    };
    for (const auto& c : cases) {
        // A fresh app for each case, so log counts start anew and a window opened by one case
        // cannot stop the next swipe.
        App app;
        app.start();
        swipe(app, c.dx, c.dy);
        // The other words are checked too, so a swipe that logs two directions fails.
        for (const char* w : {"right", "left", "up", "Down"})
            EXPECT_EQ(app.countLog(w), c.word && std::string(c.word) == w ? 1 : 0) << c.dx << "," << c.dy << " " << w;
        for (const char* w : {"TreeWin", "SettingWin"})
            EXPECT_EQ(app.shown(w), c.opens && std::string(c.opens) == w) << c.dx << "," << c.dy << " " << w;
        EXPECT_EQ(app.shown("SettingBtn"), !c.togglesBar) << c.dx << "," << c.dy;
    }
}

TEST(Swipes, AnOpenWindowStopsThemAndLeavesTheFieldsAlone) {
    App app;
    app.start();
    swipe(app, -100, 0);
    app.seconds(0.6);
    auto* tm = app.scene().findComponent<TouchManager>("TouchManagerWin");
    const Vec2 first = tm->touchFirst;
    const float timer = tm->timer;
    app.rt->pointer({PointerEvent::Type::Drag, {500, 500}});
    app.frame();
    // The count covers the whole run, so the swipe that opened the window must not have logged
    // this line itself.
    EXPECT_EQ(app.countLog("touchManager return"), 1);
    EXPECT_NE(tm->touchSecond, (Vec2{500, 500}));
    EXPECT_EQ(tm->touchFirst, first);
    EXPECT_EQ(tm->timer, timer);
}

TEST(Swipes, TwoDownwardSwipesToggleTheBarTwiceAndLogTwice) {
    App app;
    app.start();
    swipe(app, 0, 100);
    EXPECT_FALSE(app.shown("SettingBtn"));
    swipe(app, 0, 100);
    EXPECT_TRUE(app.shown("SettingBtn"));
    EXPECT_EQ(app.countLog("Down"), 2);
}

// One long drag is one swipe: whatever its length, it acts once and logs once.
TEST(Swipes, OneLongDragActsOnce) {
    struct Case {
        float dx, dy;
        const char* word;
    };
    for (const Case c : {Case{0, 400, "Down"}, Case{0, -400, "up"}, Case{-400, 0, "right"}, Case{400, 0, "left"}}) {
        App app;
        app.start();
        // The upward drag starts at 800 and ends at 400; from 300 it would leave the screen at
        // -100.
        const Vec2 a{960, c.dy < 0 ? 800.0f : 300.0f};
        app.rt->pointer({PointerEvent::Type::Press, a});
        app.frame();
        const int saves = app.countLog("SetData"), opens = app.countLog("PlayOpenWinMoveAnim");
        // 20 px a frame: the 100 px that are enough for a swipe are reached at step 5, and the
        // remaining 15 steps must not trigger another.
        for (int i = 1; i <= 20; ++i) {
            app.rt->pointer({PointerEvent::Type::Drag, {a.x + c.dx * i / 20, a.y + c.dy * i / 20}});
            app.frame();
        }
        app.rt->pointer({PointerEvent::Type::Release, {a.x + c.dx, a.y + c.dy}});
        app.frame();
        EXPECT_EQ(app.countLog(c.word), 1) << c.word;
        const bool down = std::string(c.word) == "Down";
        EXPECT_EQ(app.countLog("SetData"), saves + (down ? 1 : 0)) << c.word << ": the bar toggles once";
        EXPECT_EQ(app.shown("SettingBtn"), !down) << c.word;
        // Left and up each open one window; right and down open none.
        EXPECT_EQ(app.countLog("PlayOpenWinMoveAnim"), opens + (c.dx < 0 || c.dy < 0 ? 1 : 0)) << c.word;
    }
}

}  // namespace
}  // namespace grove::test

namespace grove::test {
namespace {

// A window opened later lies above the ones already open, whatever their order in the table:
// the result window that ends a focus period must not open underneath the record list.
TEST(WindowStack, TheNewestWindowIsOnTopAndTakesTheTaps) {
    App app;
    app.start();
    app.frames(3);
    UIManager& u = *app.scene().findComponent<UIManager>("UIManager");
    u.OpenAlarmRecordListWin();
    app.seconds(0.6);
    u.OpenSettingWin();  // earlier in the table than the record list
    app.seconds(0.6);
    Node* hit = app.rt->hitTest({960, 540});
    ASSERT_NE(hit, nullptr);
    bool inSettings = false;
    // The hit may be a node deep inside a window, so its parents are searched up to the root.
    for (Node* n = hit; n; n = n->parent()) inSettings = inSettings || n == app.node("SettingWin");
    EXPECT_TRUE(inSettings) << hit->name();
    u.CloseSettingWin();
    app.seconds(0.6);
    // The same point now reaches the record list, which stayed open underneath.
    hit = app.rt->hitTest({960, 540});
    bool inRecords = false;
    for (Node* n = hit; n; n = n->parent()) inRecords = inRecords || n == app.node("AlarmRecordListWin");
    EXPECT_TRUE(inRecords);
}

}  // namespace
}  // namespace grove::test
