// Components find their peers by object name once, when they start (or when first used), and
// keep them: frames, minute changes, captions and repeated taps search the scene by name no more.
#include <array>
#include <cstdio>

#include "AppFixture.hpp"
#include "options/OptionList.hpp"
#include "screen/UIManager.hpp"
#include "settings/ModelManager.hpp"

namespace grove::test {
namespace {

UIManager& ui(App& app) { return *app.scene().findComponent<UIManager>("UIManager"); }
ModelManager& model(App& app) { return *app.scene().findComponent<ModelManager>("ModelManager"); }

// Name searches made while `step` runs.
template <class F>
unsigned long long lookupsIn(F&& step) {
    const unsigned long long before = Node::nameLookups();
    step();
    return Node::nameLookups() - before;
}

// What a tap on the node does: the handlers of the nearest button at or above it, then frames
// enough for a slide to end.
void click(App& app, Node* n) {
    while (n && !n->get<Button>()) n = n->parent();
    ASSERT_NE(n, nullptr);
    n->get<Button>()->click();
    app.seconds(0.6);
}

void closeAll(App& app) {
    UIManager& u = ui(app);
    for (const WindowInfo& w : UIManager::windowTable())
        if (w.close && u.*(w.field) && (u.*(w.field))->activeSelf()) (u.*(w.close))();
    app.seconds(0.6);
}

// The nodes under `n` that carry a button, in tree order.
void buttonsUnder(Node* n, std::vector<Node*>& out) {
    for (Node* c : n->children()) {
        if (c->get<Button>()) out.push_back(c);
        buttonsUnder(c, out);
    }
}

TEST(Lookups, NoneInIdleFramesOrMinuteChangesOnAnyFace) {
    App app;
    const unsigned long long atStart = lookupsIn([&] { app.start(); });
    std::printf("look-ups at start-up: %llu\n", atStart);
    app.frames(5);
    // The seven faces with flip cards, then the flip faces in plain mode, which rewrite their
    // digits every frame.
    for (int i = 0; i < 11; ++i) {
        const int face = i < 7 ? i : std::array{0, 1, 5, 6}[size_t(i - 7)];
        model(app).ClockStyleId = face;
        model(app).FlipClcokMode = i < 7 ? 1 : 0;
        ui(app).intUI();
        app.frames(2);
        const unsigned long long idle = lookupsIn([&] { app.seconds(2); });
        if (i == 0) std::printf("look-ups in 120 idle frames: %llu\n", idle);
        if (i == 7) std::printf("look-ups in 120 idle frames, plain digits: %llu\n", idle);
        EXPECT_EQ(idle, 0u) << "idle frames, face " << face << " flip " << model(app).FlipClcokMode;
        // Up to a second before the next minute, then across it with its flips and the new saying.
        const DateTime now = app.clock.now();
        app.setTime(now.year(), now.month(), now.day(), now.hour(), now.minute(), 59);
        const unsigned long long minute = lookupsIn([&] { app.seconds(3); });
        if (i == 0) std::printf("look-ups across a minute change: %llu\n", minute);
        EXPECT_EQ(minute, 0u) << "minute change, face " << face << " flip " << model(app).FlipClcokMode;
    }
}

TEST(Lookups, NoneInTheFramesOfAFocusPeriod) {
    App app;
    app.start();
    ui(app).OpenAlarmTimeSettingWin();
    app.seconds(0.6);
    click(app, app.node("AlarmTimeSettingWin/Min5"));
    closeAll(app);
    EXPECT_EQ(lookupsIn([&] { app.seconds(3); }), 0u);
    // Across the tree's growth to the end of the period: the result window starts then.
    app.clock.set(app.clock.now().addMinutes(4));
    EXPECT_EQ(lookupsIn([&] { app.seconds(2); }), 0u);
    app.clock.set(app.clock.now().addMinutes(1));
    app.seconds(1);
    ASSERT_TRUE(app.shown("AlarmResultWin"));
    closeAll(app);
    // The second period, from its tap to its end.
    ui(app).OpenAlarmTimeSettingWin();
    app.seconds(0.6);
    Node* min5 = app.node("AlarmTimeSettingWin/Min5");
    EXPECT_EQ(lookupsIn([&] { click(app, min5); }), 0u);
    closeAll(app);
    app.clock.set(app.clock.now().addMinutes(5));
    EXPECT_EQ(lookupsIn([&] { app.seconds(1); }), 0u);
    EXPECT_TRUE(app.shown("AlarmResultWin"));
    EXPECT_EQ(model(app).TomatoClockAlamTime, -1);
    EXPECT_EQ(app.files.files.count("AlarmRecordList.json"), 1u);
}

TEST(Lookups, NoneInALanguageSwitchAfterTheFirst) {
    App app;
    app.start();
    ui(app).OpenLanguageSettingWin();
    app.seconds(0.6);
    Node* chinese = app.node("LanguageSettingWin/1/LanguageSettingSwitch");
    Node* english = app.node("LanguageSettingWin/0/LanguageSettingSwitch");
    click(app, chinese);
    click(app, english);
    const unsigned long long again = lookupsIn([&] { click(app, chinese); });
    std::printf("look-ups per language switch: %llu\n", again);
    EXPECT_EQ(again, 0u);
    EXPECT_EQ(model(app).DisplayLanguage, "Chinese");
    // The captions themselves, every window's, without a tap.
    UIManager& u = ui(app);
    EXPECT_EQ(lookupsIn([&] { u.intUI(); }), 0u);
}

// A second tap of each button of the bar and each entry and toggle of the settings menu: what
// the first tap started is bound already.
TEST(Lookups, NoneInTheSecondTapOfEachBarButtonAndMenuEntry) {
    App app;
    app.start();
    app.frames(5);
    for (const char* path : {"SettingBtn", "BgmBtn", "RefreshBtn", "MyStyleIDBtn"}) {
        Node* n = app.node(path);
        click(app, n);
        closeAll(app);
        const unsigned long long again = lookupsIn([&] { click(app, n); });
        closeAll(app);
        if (std::string(path) == "SettingBtn") std::printf("look-ups per second tap of SettingBtn: %llu\n", again);
        EXPECT_EQ(again, 0u) << path;
    }
    std::vector<Node*> entries;
    buttonsUnder(app.node("SettingWin/Content"), entries);
    ASSERT_GE(entries.size(), 24u) << "eight toggles and sixteen entries";
    for (Node* entry : entries) {
        if (entry->name() == "ChoseScenes") continue;  // loads another scene
        for (int tap = 0; tap < 2; ++tap) {
            ui(app).OpenSettingWin();
            app.seconds(0.6);
            const unsigned long long n = lookupsIn([&] { click(app, entry); });
            closeAll(app);
            if (tap == 1) {
                EXPECT_EQ(n, 0u) << entry->name();
            }
        }
    }
}

// Marking the options of a window again after a tap on one of them (and the tap itself, the
// second time) uses the peers found before.
TEST(Lookups, NoneInTheSecondTapOfEachOption) {
    App app;
    app.start();
    UIManager& u = ui(app);
    int windows = 0;
    for (const WindowInfo& w : UIManager::windowTable()) {
        Node* win = u.*(w.field);
        auto* list = win ? win->get<OptionList>() : nullptr;
        if (!list) continue;
        ++windows;
        win->setActive(true);
        app.frames(2);
        for (Node* option : list->options) {
            click(app, option);
            EXPECT_EQ(lookupsIn([&] { click(app, option); }), 0u) << w.name << " " << option->parent()->name();
        }
        closeAll(app);
        win->setActive(false);
    }
    EXPECT_GE(windows, 8);
}

}  // namespace
}  // namespace grove::test
