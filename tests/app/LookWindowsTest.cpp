// The look windows on the option pattern: a tap on an option and on the selected one, what is
// marked, what is saved and what the screen shows after; the markers on opening again.
#include <functional>

#include "AppFixture.hpp"
#include "appearance/ColorManager.hpp"
#include "appearance/FontManager.hpp"
#include "options/OptionRows.hpp"
#include "options/OptionSwitch.hpp"
#include "engine/Image.hpp"
#include "faces/timeManager.hpp"
#include "screen/UIManager.hpp"
#include "settings/ModelManager.hpp"

namespace grove::test {
namespace {

// The component is looked up again on each call, so the reference belongs to the App passed in.
// That matters in the table test, which builds a new App for every row.
ModelManager& model(App& app) { return *app.scene().findComponent<ModelManager>("ModelManager"); }
UIManager& ui(App& app) { return *app.scene().findComponent<UIManager>("UIManager"); }
// The index goes through size_t, so it must be a real option number. A caller that can hold -1 for
// "none" has to deal with it first, as the panels check does.
Color palette(App& app, int i) { return app.scene().findComponent<ColorManager>("ColorManager")->mycolor[size_t(i)]; }

// Exact comparison suits these tests because the expected colour is read from the palette or
// written as the same constant, with no rounding between. Alpha counts too, so two colours that
// differ only in transparency are not the same.
bool sameColor(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// One row of the table below. Member pointers let a single loop body open each window and read its
// setting, while the strings build the path to a cell's option and name the stored key.
struct Member {
    const char* window;
    void (UIManager::*open)();
    const char* option;  // the option component's node name
    int ModelManager::*setting;
    const char* key;
    int flip;            // FlipClcokMode for the tap on the selected option
    // Used both as the cell number in the path and as the value expected in the setting, which
    // agree here because a cell's name is its value.
    int tapped;          // an option that is not selected at first
    int again;           // the setting after a tap on the selected option; -1 marks nothing
    // What the screen shows for a value of the setting.
    std::function<void(App&, int)> onScreen;
};

// Which of the window's cells show as selected.
std::vector<int> marked(App& app, const Member& m, int cells) {
    // For cell 5 of the background colours the path is
    // BgColorSettingWin/5/BgColorSettingSwitch/SwitchOnBtn. Cells are visited in rising order, so
    // the result can be compared directly with a list.
    std::vector<int> out;
    for (int i = 0; i < cells; ++i)
        if (app.shown(std::string(m.window) + "/" + std::to_string(i) + "/" + m.option + "/SwitchOnBtn")) out.push_back(i);
    return out;
}

// Each row taps one option twice. The background colour goes to 5 and then back to 1, the picture
// goes to 3 and then to none, and the clock style goes to 3 and stays there, since a face cannot
// be switched off by choosing it again.
TEST(LookWindows, EachMemberChoosesMarksReappliesAndSaves) {
    const auto bg = [](App& app, int v) {
        EXPECT_TRUE(sameColor(app.get<Image>("BgWin")->color(), palette(app, v)));
    };
    const auto digits = [](App& app, int v) {
        EXPECT_TRUE(sameColor(app.get<Label>("HMSWin/HourDownUpText")->color(), palette(app, v)));
        EXPECT_TRUE(sameColor(app.get<Label>("SimpleNumWin/Hour")->color(), palette(app, v)));
    };
    const auto panels = [](App& app, int v) {
        Node* panel = app.scene().findComponent<timeManager>("HMSWin")->TimeBg.front();
        // With no panel colour chosen there is no palette entry to read. The panel is then
        // expected to be black at an alpha of 1/255, almost invisible, rather than inactive.
        const Color want = v == -1 ? Color{0, 0, 0, 1.0f / 255.0f} : palette(app, v);
        EXPECT_TRUE(sameColor(panel->get<Image>()->color(), want)) << v;
    };
    const auto picture = [](App& app, int v) {
        // A value of -1 matches none of the eight numbers, so the same loop also checks that every
        // picture is off.
        for (int i = 0; i < 8; ++i) EXPECT_EQ(app.node("BgImageWin/" + std::to_string(i))->activeSelf(), i == v) << i;
    };
    const auto font = [](App& app, int v) {
        const std::string want = app.scene().findComponent<FontManager>("FontManager")->font[size_t(v)];
        EXPECT_EQ(app.get<Label>("HMSWin/HourDownUpText")->font(), want);
        EXPECT_EQ(app.get<Label>("SimpleNumWin/Min")->font(), want);
    };
    const auto face = [](App& app, int v) {
        const char* faces[] = {"HMSWin", "HMWin", "SimpleNumWin", "SimpleClockWin", "SimpleClock2Win", "HMWin1", "HMSWin2"};
        for (int i = 0; i < 7; ++i) EXPECT_EQ(app.node(faces[i])->activeSelf(), i == v) << faces[i];
    };
    using U = UIManager;
    using M = ModelManager;
    // The time panel window has two rows because its second tap depends on the flip mode: with 1
    // the setting goes from 9 to 1, with 0 it goes from 9 to -1.
    const Member members[] = {
        {"BgColorSettingWin", &U::OpenBgColorSettingWin, "BgColorSettingSwitch", &M::BgColorId, "BgColorId", 1, 5, 1, bg},
        {"FontColorSettingWin", &U::OpenFontColorSettingWin, "FontColorSettingSwitch", &M::FontColorId, "FontColorId", 1,
         7, 0, digits},
        {"TimeBgSettingWin", &U::OpenTimeBgColorSettingWin, "TimeBgColorSettingSwitch", &M::TimeBgColorId,
         "TimeBgColorId", 1, 9, 1, panels},
        {"TimeBgSettingWin", &U::OpenTimeBgColorSettingWin, "TimeBgColorSettingSwitch", &M::TimeBgColorId,
         "TimeBgColorId", 0, 9, -1, panels},
        {"BgImageSettingWin", &U::OpenBgImageSettingWin, "BgImageSettingSwitch", &M::BgImageId, "BgImageId", 1, 3, -1,
         picture},
        {"FontSettingWin", &U::OpenFontSettingWin, "FontSettingSwitch", &M::FontId, "FontId", 1, 5, 0, font},
        {"ClockStyleSettingWin", &U::OpenClockStyleSettingWin, "ClockStyleSettingSwitch", &M::ClockStyleId,
         "ClockStyleId", 1, 3, 3, face},
    };
    for (const Member& m : members) {
        SCOPED_TRACE(std::string(m.window) + " flip " + std::to_string(m.flip));
        // A new App for each row keeps the choice saved by one row from becoming the starting
        // choice of the next.
        App app;
        app.start();
        // Must cover all cells of the window, or a stray marker on a later cell would go unseen.
        // The three colour windows share the default of 26.
        const int cells = m.setting == &M::FontId ? 7 : m.setting == &M::ClockStyleId ? 7 : m.setting == &M::BgImageId ? 8 : 26;
        (ui(app).*(m.open))();
        app.seconds(0.6);
        // Comparing with a list of one number fails both when nothing is marked and when a second
        // cell is marked as well.
        EXPECT_EQ(marked(app, m, cells), std::vector<int>{model(app).*(m.setting)}) << "the stored choice";

        const std::string tapped = std::string(m.window) + "/" + std::to_string(m.tapped) + "/" + m.option;
        // Starting the app has already logged saves, so the tap is measured against the count
        // taken just before it.
        int saves = app.countLog("SetData");
        app.tap(tapped);
        EXPECT_EQ(model(app).*(m.setting), m.tapped);
        EXPECT_EQ(app.prefs.getInt(m.key), m.tapped);
        EXPECT_EQ(app.countLog("SetData"), saves + 1);
        EXPECT_EQ(marked(app, m, cells), std::vector<int>{m.tapped});
        m.onScreen(app, m.tapped);

        // The selected option again.
        model(app).FlipClcokMode = m.flip;
        // Counted afresh, so this tap must save exactly once by itself, even in the clock style
        // row where the setting does not change.
        saves = app.countLog("SetData");
        app.tap(tapped);
        EXPECT_EQ(model(app).*(m.setting), m.again);
        EXPECT_EQ(app.prefs.getInt(m.key), m.again);
        EXPECT_EQ(app.countLog("SetData"), saves + 1);
        // No cell is named -1, so "none" has to be turned into an empty list before comparing.
        EXPECT_EQ(marked(app, m, cells), m.again == -1 ? std::vector<int>{} : std::vector<int>{m.again});
        m.onScreen(app, m.again);
    }
}

TEST(LookWindows, TheLogSaysWhatWasChosen) {
    App app;
    app.start();
    ui(app).OpenBgColorSettingWin();
    app.seconds(0.6);
    app.tap("BgColorSettingWin/4/BgColorSettingSwitch");
    EXPECT_EQ(app.countLog("modelManager.BgColorId:4"), 1);
    ui(app).OpenBgImageSettingWin();
    app.seconds(0.6);
    // Picture 0 is the one in use at the start, so this tap lands on the selected option and the
    // log shows -1 instead of 0.
    app.tap("BgImageSettingWin/0/BgImageSettingSwitch");
    EXPECT_EQ(app.countLog("modelManager.BgImageId:-1"), 1);
    ui(app).OpenFontSettingWin();
    app.seconds(0.6);
    // Each of the seven options logs as it marks itself: when it wakes and when the window starts.
    EXPECT_EQ(app.countLog("modelManager.FontId:  2"), 14);
}

TEST(LookWindows, AWindowOpenedAgainMarksTheSettingInUse) {
    App app;
    app.start();
    ui(app).OpenBgColorSettingWin();
    app.seconds(0.6);
    // The first visit leaves its markers on the cells. The window is closed and given time to
    // slide away, so the second opening has to replace them from the model.
    ui(app).CloseBgColorSettingWin();
    app.seconds(0.6);
    // The look changes elsewhere (a style code, the random look).
    model(app).BgColorId = 12;
    ui(app).intUI();
    ui(app).OpenBgColorSettingWin();
    app.seconds(0.6);
    EXPECT_TRUE(app.shown("BgColorSettingWin/12/BgColorSettingSwitch/SwitchOnBtn"));
    // Checking cell 12 alone would still pass with an old marker left on, so a second cell is
    // checked for being clear.
    EXPECT_FALSE(app.shown("BgColorSettingWin/1/BgColorSettingSwitch/SwitchOnBtn"));
}

TEST(LookWindows, SwatchesAndFontNamesAreDrawnEvenBeforeTheWindowOpens) {
    App app;
    app.start();
    // The first, a middle and the last of the 26 cells.
    for (int i : {0, 13, 25}) {
        const std::string cell = "FontColorSettingWin/" + std::to_string(i);
        EXPECT_TRUE(sameColor(app.get<Image>(cell + "/ColorBox")->color(), palette(app, i))) << i;
    }
    auto& fonts = *app.scene().findComponent<FontManager>("FontManager");
    // Each row's sample digits in its font; the name beside them stays readable in the caption font.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(app.get<Label>("FontSettingWin/" + std::to_string(i) + "/Sample")->font(), fonts.font[size_t(i)]);
    EXPECT_EQ(app.textOf("FontSettingWin/3/fontName"), "JetBrains Mono");
}

TEST(LookWindows, TwoOptionsWithOneValueAreMarkedAndClearedTogether) {
    App app;
    app.start();
    const auto option = [&](int cell) { return "BgImageSettingWin/" + std::to_string(cell) + "/BgImageSettingSwitch"; };
    // Set before the window opens, so the markers are worked out with two cells already offering
    // 5.
    app.get<OptionSwitch>(option(3))->value = 5;  // scene content: cell 3 offers picture 5 too
    ui(app).OpenBgImageSettingWin();
    app.seconds(0.6);
    // Hides the function of the same name above; this one needs no table row.
    const auto marked = [&] {
        std::vector<int> out;
        for (int i = 0; i < 8; ++i)
            if (app.shown(option(i) + "/SwitchOnBtn")) out.push_back(i);
        return out;
    };
    app.tap(option(5));
    EXPECT_EQ(model(app).BgImageId, 5);
    // The outer parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(marked(), (std::vector<int>{3, 5}));
    // Selection goes by value, not by cell. Cell 3 was never tapped, but its value 5 equals the
    // setting, so this counts as tapping the chosen picture again.
    app.tap(option(3));
    EXPECT_EQ(model(app).BgImageId, -1) << "the chosen picture again: none";
    EXPECT_TRUE(marked().empty());
}

// The windows' and options' own names reach the one implementation's state: the option arrays,
// the values read from the cells, and the clock face's middle step bound on its own.
TEST(LookWindows, TheNamedFieldsAndStepsAreTheOptionsOwn) {
    App app;
    app.start();
    EXPECT_EQ(app.get<BgColorSetting>("BgColorSettingWin")->bgColor.size(), 26u);
    EXPECT_EQ(app.get<FontSetting>("FontSettingWin")->fontName.size(), 7u);
    auto* bg = app.get<BgColorSettingSwitch>("BgColorSettingWin/7/BgColorSettingSwitch");
    // Called directly, without opening the window or tapping, so the 7 can only come from the cell
    // the option sits in.
    bg->SetBgColorId();
    EXPECT_EQ(bg->BgColorId, 7) << "read from the cell's name";
    EXPECT_EQ(bg->value, 7);
    auto* timeBg = app.get<TimeBgColorSettingSwitch>("TimeBgSettingWin/4/TimeBgColorSettingSwitch");
    timeBg->SetBgColorId();
    EXPECT_EQ(timeBg->TimeBgColorId, 4);
    auto* digits = app.get<FontColorSettingSwitch>("FontColorSettingWin/9/FontColorSettingSwitch");
    digits->SetFontColorId();
    EXPECT_EQ(digits->FontColorId, 9);

    ui(app).OpenClockStyleSettingWin();
    app.seconds(0.6);
    auto* face = app.get<ClockStyleSettingSwitch>("ClockStyleSettingWin/3/ClockStyleSettingSwitch");
    const int before = model(app).ClockStyleId;
    // If option 3 were already the face in use, the two checks that follow would pass whatever the
    // step did.
    ASSERT_NE(face->ClockStyleId, before);
    face->setClockStyleId();
    EXPECT_EQ(model(app).ClockStyleId, before) << "not selected: nothing changes";
    // Raises the selected state by hand, without a tap, to show that this flag alone decides
    // whether the step writes the model.
    face->SwitchState = true;
    face->setClockStyleId();
    EXPECT_EQ(model(app).ClockStyleId, face->ClockStyleId);
}

}  // namespace
}  // namespace grove::test
