// The style code: writing the current look, and a table of typed codes through the style
// window's apply button with the message, the settings and the save that each must give.
#include "AppFixture.hpp"
#include "engine/TextInput.hpp"
#include "screen/UIManager.hpp"
#include "settings/ModelManager.hpp"
#include "style/MyStyle.hpp"
#include "style/StyleCode.hpp"

namespace grove::test {
namespace {

// Twelve fields of two characters: Time24Mode, FlipClcokMode, ShowSecondMode, ClockStyleId,
// ShowWeek, ShowDay, ShowCardLine, FontId, FontColorId, BgColorId, BgImageId, TimeBgColorId. Here
// the font is 02, the background colour 01 and the panel colour 02.
constexpr const char* Defaults = "010101000101010200010002";

ModelManager& model(App& app) { return *app.scene().findComponent<ModelManager>("ModelManager"); }
UIManager& ui(App& app) { return *app.scene().findComponent<UIManager>("UIManager"); }
MyStyle& style(App& app) { return *app.get<MyStyle>("MyStyleWin"); }

// Builds the code from the settings themselves, not from the StyleID field, so comparing the two
// reveals a StyleID that was not brought up to date.
std::string settingsCode(App& app) { return StyleCode::write(StyleCode::of(model(app))); }

TEST(StyleCode, WritesTheTwelveSettingsInFieldOrder) {
    App app;
    app.start();
    ModelManager& m = model(app);
    const StyleCode::Values example{1, 1, 1, 0, 1, 1, 1, 2, 0, 1, 0, 2};
    StyleCode::apply(example, m);
    ui(app).IntStyleID();
    EXPECT_EQ(m.StyleID, "010101000101010200010002");
    // One line comes from the start and one from the call above; both carry the same code because
    // the example equals the defaults.
    EXPECT_EQ(app.countLog("UIManager IntStyleID modelManager.StyleID:    010101000101010200010002"), 2);

    // No picture and invisible panels: both written "-1", and read back.
    m.ClockStyleId = 6;
    // 25 is the highest digit colour. With the two -1 values below, the code ends in 25, 01, -1,
    // -1, and since -1 fills two characters the length stays 24.
    m.FontColorId = 25;
    m.BgImageId = -1;
    m.TimeBgColorId = -1;
    ui(app).IntStyleID();
    EXPECT_EQ(m.StyleID, "01010106010101022501-1-1");
    ASSERT_TRUE(StyleCode::check(m.StyleID));
    // The round trip must return every field, the negative ones included.
    EXPECT_EQ(StyleCode::read(m.StyleID), StyleCode::of(m));
}

// Every refresh ends with the code, and the random look writes it before its refresh, so the
// code always matches the screen.
TEST(StyleCode, FollowsEveryRefreshAndTheRandomLook) {
    App app;
    app.start();
    EXPECT_EQ(model(app).StyleID, Defaults);
    for (int i = 0; i < 5; ++i) {
        ui(app).RandomRefreshUI();
        EXPECT_EQ(model(app).StyleID, settingsCode(app));
    }
    model(app).FontId = 4;
    ui(app).intUI();
    // FontId is the eighth field, so it starts at character 7 * 2 = 14.
    EXPECT_EQ(model(app).StyleID.substr(14, 2), "04");
}

// One typed code and all that it must leave behind. A rejected code has the defaults in after,
// because nothing may be applied in part.
struct Case {
    const char* what;
    std::string code;
    const char* tips;     // the message afterwards
    std::string after;    // the settings afterwards, written as a code
    bool saved;
    bool errorLogged = false;  // a field that is not a number
};

TEST(StyleCode, TypedCodesThroughTheApplyButton) {
    const std::string unchanged = Defaults;
    // The bounds are tested from both sides: face and font end at 6, colours at 25 and pictures at
    // 7, while picture and panel colour also take -1. A field may hold a sign or a blank beside
    // its digit. Fields are judged from the left and the first bad one ends it, so 05xx fails on
    // range with no error logged, while xx05 logs one. The last code passes the length test by
    // characters, not bytes, and then fails as a number.
    const Case cases[] = {
        {"empty", "", "Input StyleID", unchanged, false},
        {"23 characters", "01010100010101020001000", "ID format error", unchanged, false},
        {"25 characters", "0101010001010102000100020", "ID format error", unchanged, false},
        {"24 blanks", std::string(24, ' '), "ID format error", unchanged, false, true},
        {"face 07", "010101070101010200010002", "ID format error", unchanged, false},
        {"font 07", "010101000101010700010002", "ID format error", unchanged, false},
        {"digit colour 26", "010101000101010226010002", "ID format error", unchanged, false},
        {"picture 08", "010101000101010200010802", "ID format error", unchanged, false},
        {"picture -2", "01010100010101020001-202", "ID format error", unchanged, false},
        {"panel colour 26", "010101000101010200010026", "ID format error", unchanged, false},
        {"panel colour -2", "0101010001010102000100-2", "ID format error", unchanged, false},
        {"the upper bounds", "010101060101010625250725", "Successful application of new style",
         "010101060101010625250725", true},
        {"no picture", "01010100010101020001-102", "Successful application of new style", "01010100010101020001-102",
         true},
        {"invisible panels", "0101010001010102000100-1", "Successful application of new style",
         "0101010001010102000100-1", true},
        {"plus sign", "+1+1+100010101020001+0+2", "Successful application of new style", Defaults, true},
        {"blank for the leading 0", " 1 1 100010101020001 0 2", "Successful application of new style", Defaults, true},
        {"blank after the digit", "1 1 01000101010200010002", "Successful application of new style", Defaults, true},
        {"all off, 12-hour", "000000010000000313210412", "Successful application of new style",
         "000000010000000313210412", true},
        {"out of range, then not a number", "05xx01000101010200010002", "ID format error", unchanged, false},
        {"not a number, then out of range", "xx0501000101010200010002", "ID format error", unchanged, false, true},
        {"sign without a digit", "+ 0101000101010200010002", "ID format error", unchanged, false, true},
        {"24 characters, 25 bytes", "0101010001010102000100é2", "ID format error", unchanged, false, true},
    };
    for (const Case& c : cases) {
        // Each code gets a new app, so a look applied by one case cannot pass for the result of
        // the next.
        App app;
        app.start();
        app.tap("MyStyleIDBtn");
        app.seconds(0.6);
        MyStyle& s = style(app);
        // A rejected code has to replace this text. For an accepted one the text is the same as
        // before, so there the save, the log line and the settings show that the code was applied.
        s.tips->setText("Successful application of new style");  // from an earlier code
        s.input->setText(c.code);
        // The start has already saved, so only a rise from here counts.
        const int persists = app.prefs.persists;
        const size_t errors = app.log.errors().size();
        app.tap("MyStyleWin/ReadStyleId");
        EXPECT_EQ(s.tips->text(), c.tips) << c.what;
        EXPECT_EQ(settingsCode(app), c.after) << c.what;
        // Codes that come out equal to the defaults, such as the one with plus signs, must save as
        // well.
        EXPECT_EQ(app.prefs.persists > persists, c.saved) << c.what;
        // The typed text stays as it was, even where the shown code is tidied: +1 remains in the
        // input while StyleID has 01.
        EXPECT_EQ(s.input->text(), c.code) << c.what;
        if (c.saved) {
            // The shown code is the written form, and the store holds the new look.
            EXPECT_EQ(model(app).StyleID, c.after) << c.what;
            EXPECT_EQ(s.styleId->text(), c.after) << c.what;
            // This is the last field of the code, so its stored value shows that the save came
            // after the whole code was applied.
            EXPECT_EQ(app.prefs.getInt("TimeBgColorId"), model(app).TimeBgColorId) << c.what;
            EXPECT_EQ(app.countLog("新风格应用成功"), 1) << c.what;
        }
        EXPECT_EQ(app.log.errors().size() > errors, c.errorLogged) << c.what;
    }
}

TEST(StyleCode, AnAcceptedCodeIsLoggedAndSavesEverySetting) {
    App app;
    app.start();
    model(app).ShowAlarm = 0;  // not in the code: saved with the rest all the same
    MyStyle& s = style(app);
    // Splits into 00 01 00 01 01 01 00 00 06 20 00 01, the values that the expected log lines
    // below give field by field.
    s.input->setText("000100010101000006200001");
    // Marks the end of the log so far, so the comparison starts at the first line of this call.
    const size_t from = app.log.lines().size();
    // Called directly, without opening the window or tapping, so that no other lines come before
    // the expected ones.
    s.ReadStyleId();
    const std::vector<std::string> expected{
        "ReadStyleId",
        "input.text.Length:  24",
        "ReadStyleId: e:  000100010101000006200001",
        "modelManager.Time24Mode:0",
        "modelManager.FlipClcokMode:1",
        "modelManager.ShowSecondMode:0",
        "modelManager.ClockStyleId:1",
        "modelManager.ShowWeek:1",
        "modelManager.ShowDay:1",
        "modelManager.ShowCardLine:0",
        "modelManager.FontId:0",
        "modelManager.FontColorId:6",
        "modelManager.BgColorId:20",
        "modelManager.BgImageId:0",
        "modelManager.TimeBgColorId:1",
        "新风格应用成功",
    };
    const auto& lines = app.log.lines();
    // Keeps the range below inside the log. Lines after the expected ones are allowed, but none
    // may come between them.
    ASSERT_GE(lines.size(), from + expected.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin() + long(from), lines.begin() + long(from + expected.size())), expected);
    EXPECT_EQ(app.prefs.getInt("ShowAlarm"), 0);
    EXPECT_EQ(app.prefs.getInt("ClockStyleId"), 1);
    // Face 1 is now on screen in place of face 0, so the code also refreshed the scene and did not
    // only change the settings.
    EXPECT_TRUE(app.shown("HMWin"));
    EXPECT_FALSE(app.shown("HMSWin"));
}

}  // namespace
}  // namespace grove::test
