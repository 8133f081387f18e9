// Night mode on the real main scene: the settings' ranges, the schedule against the wall clock,
// the dim layer's fade, the hidden extras and the ten-second wake.
#include "AppFixture.hpp"
#include "appearance/ColorManager.hpp"
#include "appearance/Contrast.hpp"
#include "faces/timeManager.hpp"
#include "engine/Image.hpp"
#include "engine/ScrollView.hpp"
#include "night/NightMode.hpp"
#include "screen/UIManager.hpp"
#include "settings/ModelManager.hpp"

namespace grove::test {
namespace {

// An app whose store holds night settings, started at a given local time.
struct NightApp : App {
    explicit NightApp(std::initializer_list<std::pair<const char*, int>> keys, int h = 23, int mi = 0) {
        for (auto& [k, v] : keys) prefs.setInt(k, v);
        setTime(2026, 12, 22, h, mi, 0);
    }
    NightMode& night() { return *get<NightMode>("NightMode"); }
    float dimAlpha() { return shown("NightDim") ? get<Image>("NightDim")->color().a : 0.0f; }
    bool extrasShown() { return shown("ButtonBar") || shown("AphorismWin") || shown("AlarmWin") || shown("BgWin/BgImageWin"); }
};

TEST(NightSettings, OutOfRangeReadsAsDefaultWithALogLineAndAbsentKeysSilently) {
    struct Case {
        const char* key;
        int stored;
        int NightSettings::*field;
        int expected;
        bool logged;
    };
    const Case cases[] = {
        {"NightMode", 3, &NightSettings::NightMode, 0, true},
        {"NightMode", -1, &NightSettings::NightMode, 0, true},
        {"NightMode", 2, &NightSettings::NightMode, 2, false},
        {"NightStart", 1440, &NightSettings::NightStart, 1320, true},
        {"NightStart", 0, &NightSettings::NightStart, 0, false},
        {"NightEnd", -5, &NightSettings::NightEnd, 420, true},
        {"NightEnd", 1439, &NightSettings::NightEnd, 1439, false},
        {"NightBrightness", 4, &NightSettings::NightBrightness, 30, true},
        {"NightBrightness", 101, &NightSettings::NightBrightness, 30, true},
        {"NightBrightness", 5, &NightSettings::NightBrightness, 5, false},
        {"NightHideExtras", 2, &NightSettings::NightHideExtras, 1, true},
        {"NightHideExtras", 0, &NightSettings::NightHideExtras, 0, false},
        {"NightWarm", 7, &NightSettings::NightWarm, 0, true},
        {"BurnInShift", -1, &NightSettings::BurnInShift, 0, true},
        {"BurnInShift", 1, &NightSettings::BurnInShift, 1, false},
    };
    for (const Case& c : cases) {
        MemoryPreferenceStore prefs;
        RecordingLog log;
        prefs.setInt(c.key, c.stored);
        const NightSettings s = NightSettings::load(prefs, log);
        EXPECT_EQ(s.*(c.field), c.expected) << c.key << "=" << c.stored;
        EXPECT_EQ(log.lines().size(), c.logged ? 1u : 0u) << c.key << "=" << c.stored;
        if (c.logged && !log.lines().empty()) {
            EXPECT_NE(log.lines()[0].find(c.key), std::string::npos) << log.lines()[0];
        }
    }
    // A store without night keys: the defaults, and not a word in the log.
    MemoryPreferenceStore empty;
    RecordingLog log;
    const NightSettings d = NightSettings::load(empty, log);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(d.NightMode, 0);
    EXPECT_EQ(d.NightStart, 1320);
    EXPECT_EQ(d.NightEnd, 420);
    EXPECT_EQ(d.NightBrightness, 30);
    EXPECT_EQ(d.NightHideExtras, 1);
}

TEST(NightSettings, ScheduleWindowSameDayAcrossMidnightAndEmpty) {
    struct Case {
        int start, end, minute;
        bool night;
    };
    const Case cases[] = {
        {1320, 420, 1319, false}, {1320, 420, 1320, true}, {1320, 420, 0, true},
        {1320, 420, 419, true},   {1320, 420, 420, false}, {1320, 420, 720, false},
        {60, 300, 59, false},     {60, 300, 60, true},     {60, 300, 299, true},
        {60, 300, 300, false},    {600, 600, 600, false},  {600, 600, 0, false},
    };
    for (const Case& c : cases) {
        NightSettings s;
        s.NightMode = NightSettings::Scheduled;
        s.NightStart = c.start;
        s.NightEnd = c.end;
        EXPECT_EQ(s.nightAt(c.minute), c.night) << c.start << "-" << c.end << " at " << c.minute;
        s.NightMode = NightSettings::Off;
        EXPECT_FALSE(s.nightAt(c.minute));
        s.NightMode = NightSettings::On;
        EXPECT_TRUE(s.nightAt(c.minute));
    }
}

TEST(NightMode, OffByDefaultChangesNothing) {
    NightApp app({});
    app.start();
    app.seconds(3);
    EXPECT_FALSE(app.shown("NightDim"));
    EXPECT_TRUE(app.shown("ButtonBar"));
    EXPECT_TRUE(app.shown("AphorismWin"));
    EXPECT_TRUE(app.shown("AlarmWin"));
    EXPECT_TRUE(app.shown("BgWin/BgImageWin/0"));
    EXPECT_FALSE(app.prefs.hasKey("NightMode"));  // nothing written until the person sets it
}

TEST(NightMode, StartsDarkInsideTheWindowAndFollowsTheClock) {
    NightApp app({{"NightMode", 2}, {"NightStart", 1320}, {"NightEnd", 420}}, 23, 0);
    app.start();
    app.frame();
    // Inside the window at start: dark from the first frame, no fade up.
    const float full = app.night().nightAlpha();
    EXPECT_NEAR(app.dimAlpha(), full, 1e-4);
    EXPECT_GT(full, 0.5f);
    EXPECT_FALSE(app.extrasShown());
    EXPECT_TRUE(app.shown("HMSWin"));

    // Morning: at 07:00 the night ends and fades out, the extras come back.
    app.setTime(2026, 12, 23, 6, 59, 58);
    app.seconds(1);
    EXPECT_TRUE(app.night().isNight());
    app.seconds(1.5);
    EXPECT_FALSE(app.night().isNight());
    EXPECT_TRUE(app.shown("ButtonBar"));
    EXPECT_TRUE(app.shown("AphorismWin"));
    app.seconds(2.1);
    EXPECT_FALSE(app.shown("NightDim"));

    // The clock set back into the night (or summer time ending and repeating an hour inside it)
    // is night again: the schedule is read from the wall clock at every check.
    app.setTime(2026, 12, 23, 6, 30, 0);
    app.seconds(2.1);
    EXPECT_TRUE(app.night().isNight());
    EXPECT_NEAR(app.dimAlpha(), full, 1e-4);
}

TEST(NightMode, SummerTimeSkippingPastTheEndEndsTheNight) {
    // 01:59 -> 03:00 when the clocks go forward: a night ending at 02:30 ends at once.
    NightApp app({{"NightMode", 2}, {"NightStart", 60}, {"NightEnd", 150}}, 1, 59);
    app.start();
    app.frame();
    EXPECT_TRUE(app.night().isNight());
    app.setTime(2026, 3, 29, 3, 0, 0);
    app.frame();
    EXPECT_FALSE(app.night().isNight());
}

TEST(NightMode, FadesOverTwoSecondsBothWays) {
    NightApp app({{"NightMode", 2}, {"NightStart", 1320}, {"NightEnd", 420}}, 21, 59);
    app.start();
    app.setTime(2026, 12, 22, 21, 59, 59);
    app.frame();
    EXPECT_FALSE(app.shown("NightDim"));
    app.seconds(1);  // 22:00:00 and a frame
    app.seconds(1);
    const float full = app.night().nightAlpha();
    EXPECT_NEAR(app.dimAlpha(), full / 2, full * 0.05f);  // halfway after one second
    app.seconds(1.05);
    EXPECT_NEAR(app.dimAlpha(), full, 1e-4);

    // Out again with the N key, the same two seconds.
    app.rt->key(Key::N);
    app.seconds(1);
    EXPECT_NEAR(app.dimAlpha(), full / 2, full * 0.05f);
    app.seconds(1.05);
    EXPECT_FALSE(app.shown("NightDim"));
}

TEST(NightMode, ATapLightsTheScreenForTenSecondsAndOpenWindowsStayLit) {
    NightApp app({{"NightMode", 1}});
    app.start();
    app.frame();
    ASSERT_GT(app.dimAlpha(), 0.0f);
    app.rt->pointer({PointerEvent::Type::Press, {300, 300}});
    app.frame();
    app.rt->pointer({PointerEvent::Type::Release, {302, 301}});
    app.frame();
    EXPECT_FALSE(app.shown("NightDim"));
    EXPECT_TRUE(app.shown("ButtonBar"));
    app.seconds(9.8);
    EXPECT_FALSE(app.shown("NightDim"));
    app.seconds(0.3);
    EXPECT_FALSE(app.shown("ButtonBar"));  // the extras go as the dimming starts
    app.seconds(2.1);
    EXPECT_NEAR(app.dimAlpha(), app.night().nightAlpha(), 1e-4);

    // A drag is not a tap: it does not wake.
    app.rt->pointer({PointerEvent::Type::Press, {300, 300}});
    app.frame();
    app.rt->pointer({PointerEvent::Type::Drag, {300, 500}});
    app.frame();
    app.rt->pointer({PointerEvent::Type::Release, {300, 500}});
    app.frame();
    EXPECT_TRUE(app.shown("NightDim"));

    // Woken, then a window opened: the face stays lit while it is open, and ten seconds more.
    app.tap("Faces");
    app.tap("SettingBtn");
    app.seconds(20);
    EXPECT_TRUE(app.shown("SettingWin"));
    EXPECT_FALSE(app.shown("NightDim"));
    app.get<UIManager>("UIManager")->CloseSettingWin();
    app.seconds(1);
    EXPECT_FALSE(app.shown("NightDim"));
    app.seconds(11.5);
    EXPECT_TRUE(app.shown("NightDim"));
}

TEST(NightMode, ARefreshAtNightKeepsTheExtrasHiddenAndDayRestoresTheSettings) {
    NightApp app({{"NightMode", 1}});
    app.start();
    app.frame();
    auto* ui = app.get<UIManager>("UIManager");
    ui->intUI();  // as a display toggle or a random look would
    app.frame();
    EXPECT_FALSE(app.extrasShown());
    // The saying turned off during the night stays off by day; the timer area comes back.
    app.get<ModelManager>("ModelManager")->ShowAphorism = 0;
    app.rt->key(Key::N);
    app.frame();
    EXPECT_FALSE(app.shown("AphorismWin"));
    EXPECT_TRUE(app.shown("AlarmWin"));
    EXPECT_TRUE(app.shown("ButtonBar"));
    EXPECT_TRUE(app.shown("BgWin/BgImageWin/0"));
    EXPECT_EQ(app.prefs.getInt("NightMode"), 0);
}

TEST(NightMode, TheNKeyTypedIntoATextFieldIsText) {
    NightApp app({}, 12, 0);
    app.start();
    app.tap("MyStyleIDBtn");
    app.seconds(1);
    app.tap("MyStyleWin/input");
    app.rt->key(Key::N);
    app.frame();
    EXPECT_FALSE(app.night().isNight());
    EXPECT_FALSE(app.prefs.hasKey("NightMode"));
}

TEST(NightMode, NKeyInsideTheScheduleLastsUntilTheScheduleTurns) {
    NightApp app({{"NightMode", 2}, {"NightStart", 1320}, {"NightEnd", 420}}, 23, 0);
    app.start();
    app.frame();
    app.rt->key(Key::N);
    app.frame();
    EXPECT_FALSE(app.night().isNight());
    EXPECT_EQ(app.prefs.getInt("NightMode"), 2);  // the schedule is kept
    app.setTime(2026, 12, 23, 7, 0, 0);  // the schedule's day: the turn is over
    app.frame();
    app.setTime(2026, 12, 23, 22, 0, 0);
    app.frame();
    EXPECT_TRUE(app.night().isNight());
}

TEST(NightMode, ExtrasStayWhenNotHiddenAndTheDigitsKeepTheirContrast) {
    NightApp app({{"NightMode", 1}, {"NightHideExtras", 0}, {"NightBrightness", 5}});
    app.start();
    app.frame();
    EXPECT_TRUE(app.shown("ButtonBar"));
    EXPECT_TRUE(app.shown("AphorismWin"));
    // 5 % would take the default white digits on dark grey cards below 3:1: the layer stops short.
    const float a = app.dimAlpha();
    EXPECT_LT(a, 0.95f);
    EXPECT_GT(a, 0.3f);
    const Color white = Color::rgb(240, 240, 240), grey = Color::rgb(40, 40, 44);
    Color black{0, 0, 0, 0};
    for (float wanted : {0.2f, 0.7f, 0.95f}) {
        const float got = NightMode::dimAlphaFor(white, grey, wanted);
        black.a = got;
        EXPECT_GE(contrast::ratio(contrast::over(black, white), contrast::over(black, grey)), 2.99f) << wanted;
        EXPECT_LE(got, wanted);
    }
    EXPECT_FLOAT_EQ(NightMode::dimAlphaFor(white, grey, 0.2f), 0.2f);
}

TEST(NightMode, TheDimmingKeepsTheDigitsReadableOnEveryFace) {
    struct Case {
        int face, bg, digits, cards;
        float atLeast;  // the layer's alpha, with 5 % asked for
    };
    // Dark digits on the light background of the digital face: the cards behind the flip faces
    // do not count there. The dials have no digits: the brightness asked for.
    const Case cases[] = {{2, 0, 1, 2, 0.45f}, {0, 1, 0, 2, 0.3f}, {3, 0, 1, 2, 0.94f}};
    for (const Case& c : cases) {
        NightApp app({{"NightMode", 1}, {"NightBrightness", 5}, {"ClockStyleId", c.face}, {"BgColorId", c.bg},
                      {"FontColorId", c.digits}, {"TimeBgColorId", c.cards}, {"IsFirstOpen", 1},
                      {"FlipClcokMode", 1}, {"ShowDay", 1}, {"ShowAlarm", 1}, {"ShowAphorism", 1}});
        app.start();
        app.frame();
        const float a = app.dimAlpha();
        EXPECT_GE(a, c.atLeast) << "face " << c.face;
        if (c.face == 3) continue;
        const auto& pal = app.get<ColorManager>("ColorManager")->mycolor;
        const Color d = pal[size_t(c.digits)], behind = pal[size_t(c.face == 2 ? c.bg : c.cards)];
        const Color layer{0, 0, 0, a};
        EXPECT_GE(contrast::ratio(contrast::over(layer, d), contrast::over(layer, behind)), 2.99f) << "face " << c.face;
    }
}

TEST(NightMode, WarmDigitsAtNightAndTheDayColourAfter) {
    NightApp app({{"NightMode", 1}, {"NightWarm", 1}});
    app.start();
    app.frame();
    Label* digit = app.scene().find("HMSWin")->get<timeManager>()->MinuteDownDownText;
    ASSERT_NE(digit, nullptr);
    EXPECT_EQ(digit->color(), NightMode::Warm);
    app.get<UIManager>("UIManager")->intUI();  // a refresh sets the day's colour; night takes it back
    app.frame();
    EXPECT_EQ(digit->color(), NightMode::Warm);
    app.rt->key(Key::N);
    app.frame();
    const Color day = app.get<ColorManager>("ColorManager")->colorAt(0, 0);
    EXPECT_EQ(digit->color(), day);
}

// What is drawn of a group: its shown pictures and texts.
RectF drawnBounds(const Node* n) {
    RectF u{};
    if (!n->activeSelf()) return u;
    auto unite = [&u](const RectF& r) {
        if (r.empty()) return;
        if (u.empty()) {
            u = r;
            return;
        }
        const float x1 = std::max(u.x + u.w, r.x + r.w), y1 = std::max(u.y + u.h, r.y + r.h);
        u.x = std::min(u.x, r.x);
        u.y = std::min(u.y, r.y);
        u.w = x1 - u.x;
        u.h = y1 - u.y;
    };
    if (n->get<Image>() || n->get<Label>()) unite(n->worldBounds());
    for (const Node* c : n->children()) unite(drawnBounds(c));
    return u;
}

TEST(NightMode, BurnInShiftStaysSmallMovesOnlyAtTheMinuteAndKeepsClearOfTheEdgesAndTheBar) {
    struct Case {
        int w, h, face;
        bool atTheEdge;  // the face moved to touch the left edge and the bar's top
    };
    for (const Case& c : {Case{1920, 1080, 0, false}, Case{1080, 2340, 0, false}, Case{1080, 2340, 2, false},
                          Case{1920, 1080, 3, false}, Case{1920, 1080, 0, true}}) {
        NightApp app({{"BurnInShift", 1}, {"ClockStyleId", c.face}}, 12, 0);
        app.prefs.setInt("IsFirstOpen", 1);
        app.width = c.w;
        app.height = c.h;
        app.start();
        app.frames(3);
        Node* faces = app.node("Faces");
        if (c.atTheEdge) {
            const RectF f = drawnBounds(faces), b = drawnBounds(app.node("ButtonBar"));
            const float dy = b.y - (f.y + f.h);
            app.node("HMSWin")->setOffsets(-f.x, dy, -f.x, dy);
            app.frame();
            ASSERT_NEAR(drawnBounds(faces).x, 0, 0.5f);
        }
        const RectF home = drawnBounds(faces);
        const float reach = 0.015f * float(std::min(c.w, c.h));
        const RectF bar = drawnBounds(app.node("ButtonBar"));
        int moves = 0;
        Vec2 last = faces->offsetMin();
        float farthest = 0;
        for (int minute = 0; minute < 90; ++minute) {
            app.clock.set(app.clock.now().addSeconds(60));
            app.frames(2);
            const Vec2 now = faces->offsetMin();
            // Within the minute: still.
            app.frames(20);
            EXPECT_EQ(faces->offsetMin(), now);
            EXPECT_LE(std::abs(now.x - last.x), 2.0f);
            EXPECT_LE(std::abs(now.y - last.y), 2.0f);
            EXPECT_LE(std::abs(now.x), reach + 0.5f);
            EXPECT_LE(std::abs(now.y), reach + 0.5f);
            moves += now != last;
            last = now;
            farthest = std::max(farthest, std::max(std::abs(now.x), std::abs(now.y)));
            const RectF b = drawnBounds(faces);
            EXPECT_GE(b.x, -0.5f);
            EXPECT_GE(b.y, -0.5f);
            EXPECT_LE(b.x + b.w, float(c.w) + 0.5f);
            EXPECT_LE(b.y + b.h, float(c.h) + 0.5f);
            if (!bar.empty() && bar.y >= home.y + home.h && bar.x < b.x + b.w && bar.x + bar.w > b.x) {
                EXPECT_LE(b.y + b.h, bar.y + 0.5f) << c.w << "x" << c.h << " face " << c.face;
            }
        }
        EXPECT_GT(moves, 10) << c.w << "x" << c.h;  // it does wander
        EXPECT_GT(farthest, reach / 2) << c.w << "x" << c.h;
    }
    // Off (the default): the clock stays in place.
    NightApp off({});
    off.start();
    for (int i = 0; i < 5; ++i) {
        off.clock.set(off.clock.now().addSeconds(60));
        off.frames(2);
    }
    EXPECT_EQ(off.node("Faces")->offsetMin(), (Vec2{0, 0}));
}

TEST(NightMode, BurnInShiftMakesRoomForTheBarWhenAWakeBringsItBack) {
    // The face placed right on the bar's top: at night (bar hidden) the clock may wander down;
    // the bar's return takes it back up at once.
    // With the areas below the clock off, hiding the extras leaves the faces where they are.
    NightApp app({{"BurnInShift", 1}, {"NightMode", 1}, {"IsFirstOpen", 1}, {"ShowAlarm", 0}, {"ShowAphorism", 0},
                  {"FlipClcokMode", 1}, {"TimeBgColorId", 2}},
                 12, 0);
    app.start();
    app.rt->key(Key::N);  // day, to measure the bar
    app.frames(3);
    Node* faces = app.node("Faces");
    const RectF f = drawnBounds(faces), bar = drawnBounds(app.node("ButtonBar"));
    const float dy = bar.y - (f.y + f.h) - faces->offsetMin().y;  // at the bar's top when not shifted
    app.node("HMSWin")->setOffsets(0, dy, 0, dy);
    app.rt->key(Key::N);  // night again
    app.seconds(2.1);
    for (int minute = 0; minute < 12 && faces->offsetMin().y <= 4; ++minute) {
        app.clock.set(app.clock.now().addSeconds(60));
        app.frames(2);
    }
    ASSERT_GT(faces->offsetMin().y, 4.0f);  // down over where the bar would be
    app.rt->pointer({PointerEvent::Type::Press, {300, 300}});
    app.frame();
    app.rt->pointer({PointerEvent::Type::Release, {300, 300}});
    app.frames(2);
    ASSERT_TRUE(app.shown("ButtonBar"));
    const RectF now = drawnBounds(faces);
    EXPECT_LE(now.y + now.h, bar.y + 0.5f);
}

// Where every shown part of the faces is placed and how big it is, in tree order (the hands'
// turning left out).
struct Placed {
    Vec2 anchorMin, anchorMax, offsetMin, offsetMax, scale, size;
    bool operator==(const Placed&) const = default;
};
void faceRects(const Node* n, std::vector<Placed>& out) {
    if (!n->activeSelf()) return;
    out.push_back({n->anchorMin(), n->anchorMax(), n->offsetMin(), n->offsetMax(), n->scale(), n->size()});
    for (const Node* c : n->children()) faceRects(c, out);
}

TEST(NightMode, TheFacesKeepTheirRoomWhenNightHidesTheExtrasAndOnAWake) {
    struct Case {
        int w, h, face;
    };
    for (const Case& c : {Case{480, 800, 0}, Case{480, 800, 2}, Case{1080, 2340, 0}, Case{1080, 2340, 1},
                          Case{1080, 2340, 3}, Case{1920, 1080, 0}, Case{1920, 1080, 6}}) {
        NightApp app({{"IsFirstOpen", 1}, {"ClockStyleId", c.face}, {"ShowAlarm", 1}, {"ShowAphorism", 1}}, 12, 0);
        app.width = c.w;
        app.height = c.h;
        app.start();
        app.frames(3);
        const std::string at = std::to_string(c.w) + "x" + std::to_string(c.h) + " face " + std::to_string(c.face);
        ASSERT_TRUE(app.shown("AphorismWin")) << at;
        ASSERT_TRUE(app.shown("AlarmWin")) << at;
        auto rects = [&] {
            std::vector<Placed> r;
            faceRects(app.node("Faces"), r);
            return r;
        };
        const std::vector<Placed> day = rects();
        app.rt->key(Key::N);
        app.seconds(2.1);
        ASSERT_FALSE(app.extrasShown()) << at;
        EXPECT_EQ(rects(), day) << at << ": night";
        app.tap("Faces");
        app.frame();
        ASSERT_TRUE(app.shown("AphorismWin")) << at;
        EXPECT_EQ(rects(), day) << at << ": wake";
        app.seconds(12.5);
        ASSERT_FALSE(app.extrasShown()) << at;
        EXPECT_EQ(rects(), day) << at << ": night after the wake";
        // The saying turned off at night: by day its room goes to the faces as usual.
        app.get<ModelManager>("ModelManager")->ShowAphorism = 0;
        app.rt->key(Key::N);
        app.frames(2);
        ASSERT_FALSE(app.shown("AphorismWin")) << at;
        NightApp fresh({{"IsFirstOpen", 1}, {"ClockStyleId", c.face}, {"ShowAlarm", 1}, {"ShowAphorism", 0}}, 12, 0);
        fresh.width = c.w;
        fresh.height = c.h;
        fresh.start();
        fresh.frames(3);
        std::vector<Placed> expected;
        faceRects(fresh.node("Faces"), expected);
        EXPECT_EQ(rects(), expected) << at << ": day without the saying";
    }
}

TEST(NightMenu, SetsEveryNightSettingByTouchWheelAndKeysAndStoresIt) {
    NightApp app({}, 12, 0);
    app.width = 1080;
    app.height = 2340;
    app.start();
    const std::string w = "SettingWin/";
    // The menu scrolled to its night section (the fixture's taps do not scroll).
    auto reveal = [&] {
        app.tap("SettingBtn");
        app.seconds(1);
        auto* list = app.get<ScrollView>(w + "Scroll");
        list->scrollTo(list->scrollOffset() + app.node(w + "NightHeading")->worldBounds().y -
                       list->node()->worldBounds().y);
        app.frames(30);
    };
    reveal();
    app.tap(w + "NightModeRow");
    EXPECT_EQ(app.textOf(w + "NightModeValue"), "On");
    EXPECT_EQ(app.prefs.getInt("NightMode"), 1);
    EXPECT_TRUE(app.night().isNight());  // at once, at noon
    app.tap(w + "NightModeRow");
    EXPECT_EQ(app.textOf(w + "NightModeValue"), "On a schedule");
    EXPECT_FALSE(app.night().isNight());

    // Touch: "+" and "-" by a quarter of an hour, round the clock.
    app.tap(w + "NightStartUp");
    EXPECT_EQ(app.textOf(w + "NightStartValue"), "22:15");
    for (int i = 0; i < 4; ++i) app.tap(w + "NightEndDown");
    EXPECT_EQ(app.textOf(w + "NightEndValue"), "06:00");
    // The wheel over the time turns the time, and leaves the list where it is.
    Node* v = app.node(w + "NightStartValue");
    const RectF b = v->worldBounds();
    const float listY = app.node(w + "NightModeRow")->worldBounds().y;
    app.rt->wheel({{b.x + b.w / 2, b.y + b.h / 2}, -3});
    app.frame();
    EXPECT_EQ(app.textOf(w + "NightStartValue"), "21:30");
    EXPECT_FLOAT_EQ(app.node(w + "NightModeRow")->worldBounds().y, listY);
    // Keys: a tap on the time takes them; Right and Left step, Return lets go.
    app.tap(w + "NightStartValue");
    app.rt->key(Key::Right);
    app.rt->key(Key::Right);
    app.frame();
    EXPECT_EQ(app.textOf(w + "NightStartValue"), "22:00");
    app.rt->key(Key::Return);
    app.rt->key(Key::Right);
    app.frame();
    EXPECT_EQ(app.textOf(w + "NightStartValue"), "22:00");
    // Midnight wraps.
    for (int i = 0; i < 25; ++i) app.tap(w + "NightEndDown");
    EXPECT_EQ(app.textOf(w + "NightEndValue"), "23:45");

    // Brightness within 5-100 %.
    for (int i = 0; i < 10; ++i) app.tap(w + "NightBrightnessDown");
    EXPECT_EQ(app.textOf(w + "NightBrightnessValue"), "5%");
    for (int i = 0; i < 25; ++i) app.tap(w + "NightBrightnessUp");
    EXPECT_EQ(app.textOf(w + "NightBrightnessValue"), "100%");

    app.tap(w + "NightHideExtrasRow");
    app.tap(w + "NightWarmRow");
    app.tap(w + "BurnInShiftRow");
    EXPECT_TRUE(app.shown(w + "NightHideExtras/SwitchOffBtn"));
    EXPECT_TRUE(app.shown(w + "NightWarm/SwitchOnBtn"));
    const std::pair<const char*, int> stored[] = {{"NightMode", 2},      {"NightStart", 1320},     {"NightEnd", 1425},
                                                  {"NightBrightness", 100}, {"NightHideExtras", 0}, {"NightWarm", 1},
                                                  {"BurnInShift", 1}};
    for (auto& [k, v2] : stored) EXPECT_EQ(app.prefs.getInt(k), v2) << k;

    // Kept across a restart, and shown in Chinese too.
    app.prefs.setString("DisplayLanguage", "Chinese");
    app.restart();
    reveal();
    EXPECT_EQ(app.textOf(w + "NightStartValue"), "22:00");
    EXPECT_EQ(app.textOf(w + "NightModeValue"), "按时段开启");
    EXPECT_EQ(app.textOf(w + "NightHeading"), "夜间");
}

}  // namespace
}  // namespace grove::test
