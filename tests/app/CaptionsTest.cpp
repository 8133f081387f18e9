// Captions of every window from the word table, and the sayings under the clock.
#include <functional>
#include <set>

#include "AppFixture.hpp"
#include "language/Aphorism.hpp"
#include "language/LanguageManager.hpp"
#include "screen/UIManager.hpp"
#include "settings/ModelManager.hpp"

namespace grove::test {
namespace {

// These lookups are dereferenced unchecked and belong to the scene loaded now, so call them after
// start().
ModelManager& model(App& app) { return *app.scene().findComponent<ModelManager>("ModelManager"); }
UIManager& ui(App& app) { return *app.scene().findComponent<UIManager>("UIManager"); }
LanguageManager& words(App& app) { return *app.scene().findComponent<LanguageManager>("LanguageManager"); }
Aphorism& sayings(App& app) { return *app.scene().findComponent<Aphorism>("AphorismWin"); }

// Visits a node before its children and does not ask whether it is shown, so labels in closed
// windows are reached too.
void eachLabel(Node* n, const std::function<void(Node*, Label*)>& f) {
    if (Label* l = n->get<Label>()) f(n, l);
    for (Node* c : n->children()) eachLabel(c, f);
}

// Window titles and a few labels of each window, with their word ids.
const std::pair<const char*, int> kCaptions[] = {
    {"SettingWin/TitleBar/title", 10000},
    {"SettingWin/HourTime", 10001},
    {"SettingWin/DisplayLine", 10008},
    {"SettingWin/_FontColor", 10010},
    {"SettingWin/Forest", 10020},
    {"SettingWin/DisplayHeading", 10021},
    {"AlarmAudioSettingWin/TitleBar/title", 30000},
    {"AlarmAudioSettingWin/25/WindUp", 30026},
    {"BgmSettingWin/TitleBar/title", 40000},
    {"FontSettingWin/TitleBar/title", 50000},
    {"FontSettingWin/6/fontName", 50007},
    {"FontColorSettingWin/TitleBar/title", 60000},
    {"FontColorSettingWin/3/Text", 60004},
    {"TimeBgSettingWin/TitleBar/title", 70000},
    {"TimeBgSettingWin/25/Text", 70026},
    {"BgColorSettingWin/TitleBar/title", 80000},
    {"BgColorSettingWin/0/Text", 80001},
    {"BgImageSettingWin/TitleBar/title", 90000},
    {"BgImageSettingWin/7/Text", 90008},
    {"LanguageSettingWin/TitleBar/title", 100000},
    {"LanguageSettingWin/1/Text", 100002},
    {"ClockStyleSettingWin/TitleBar/title", 110000},
    {"ClockStyleSettingWin/6/Text", 110007},
    {"DisplaySettingWin/TitleBar/title", 180000},
    {"DisplaySettingWin/ShowAphorismBtnRow/DisplayAphorism", 10007},
    {"PrivacyWin/TitleBar/title", 160000},
    {"PrivacyWin/ClosePrivacyWin", 160005},
    {"PrivacyInstructionWin/PrivacyInstructionText3", 170003},
    {"AlarmTimeSettingWin/TitleBar/title", 20000},
    {"MyStyleWin/TitleBar/title", 120000},
    {"AlarmRecordListWin/TitleBar/title", 140000},
    {"AlarmRecordListWin/PlantBtnText", 140001},
    {"AlarmRecordListWin/NoRecordTips", 140002},
    {"TreeSettingWin/TitleBar/title", 130000},
    {"AlarmResultWin/TitleBar/title", 150000},
    {"AlarmResultWin/PlantBtnText", 150001},
};

// Splits at line feeds only and keeps each line whole, header and commas included. A match
// therefore shows which language's resource a saying came from; the rules on headers and commas
// have their own tests below.
std::set<std::string> lines(const std::string& text) {
    std::set<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.insert(l);
    return out;
}

TEST(Captions, ALanguageSwitchRecaptionsEveryWindowAndDrawsANewSaying) {
    App app;
    // Set before start(), so that the scene comes up in English.
    app.device.setLanguageName("English");
    app.start();
    for (const auto& [path, id] : kCaptions) EXPECT_EQ(app.textOf(path), words(app).ShowWord(id)) << path;
    // The loop takes its expected words from ShowWord() itself, so it would also pass if the table
    // answered in the wrong language. The literal words here and after the switch rule that out.
    EXPECT_EQ(app.textOf("FontColorSettingWin/3/Text"), "Slate");
    EXPECT_EQ(lines(shippedText("Aphorism_en")).count(app.textOf("AphorismWin/aphorism")), 1u);

    ui(app).OpenLanguageSettingWin();
    // Gives the window 36 frames to come in, because tap() aims at where the switch is at that
    // moment.
    app.seconds(0.6);
    app.tap("LanguageSettingWin/1/LanguageSettingSwitch");
    // Stops the test here if the tap missed, as everything below depends on the switch.
    ASSERT_EQ(model(app).DisplayLanguage, "Chinese");
    for (const auto& [path, id] : kCaptions) EXPECT_EQ(app.textOf(path), words(app).ShowWord(id)) << path;
    EXPECT_EQ(app.textOf("FontColorSettingWin/3/Text"), "石板灰");
    EXPECT_EQ(app.textOf("SettingWin/TitleBar/title"), "设置");
    EXPECT_EQ(lines(shippedText("Aphorism_cn")).count(app.textOf("AphorismWin/aphorism")), 1u)
        << "the saying is drawn again in the new language";

    // No word is missing from the table, in either language.
    for (const char* lang : {"Chinese", "English"}) {
        model(app).DisplayLanguage = lang;
        ui(app).intUI();
        // Walks the whole tree and not just kCaptions, so a label outside that list is checked as
        // well.
        eachLabel(app.scene().root(), [&](Node* n, Label* l) { EXPECT_NE(l->text(), "333") << lang << " " << n->path(); });
    }
}

TEST(Captions, TreeCellsFollowALanguageSwitchAtOnce) {
    App app;
    app.device.setLanguageName("English");
    app.start();
    // Never shown yet: the switch captions the trees all the same.
    model(app).DisplayLanguage = "Chinese";
    ui(app).intUI();
    EXPECT_EQ(app.textOf("TreeSettingWin/0/Text"), "松树");
    // Opening the window afterwards must not bring the old words back.
    ui(app).OpenTreeSettingWin();
    app.seconds(0.6);
    EXPECT_EQ(app.textOf("TreeSettingWin/0/Text"), "松树");
    // Switches back while the window is open, the counterpart of the switch made before it was
    // ever shown.
    model(app).DisplayLanguage = "English";
    ui(app).intUI();
    EXPECT_EQ(app.textOf("TreeSettingWin/TitleBar/title"), "Choose a tree");
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(app.textOf("TreeSettingWin/" + std::to_string(i) + "/Text"),
                  app.textOf("BgImageSettingWin/" + std::to_string(i) + "/Text"))
            << "the tree cells share the picture words and follow them, cell " << i;
    // The loop only compares two windows with each other and would pass if both had kept their
    // Chinese words. This literal shows that they really changed.
    EXPECT_EQ(app.textOf("TreeSettingWin/0/Text"), "Pine");
}

TEST(Captions, ACellNotNamedByANumberEndsThePassAtItsWindow) {
    App app;
    app.device.setLanguageName("English");
    app.start();
    // Renamed after start(), when the English captions are already in place. The switch to Chinese
    // then shows how far the pass got: whatever is still English was not reached.
    app.node("FontColorSettingWin/3")->setName("three");
    model(app).DisplayLanguage = "Chinese";
    ui(app).intUI();
    EXPECT_EQ(app.textOf("FontSettingWin/TitleBar/title"), "字体") << "windows before it in the order";
    EXPECT_EQ(app.textOf("FontColorSettingWin/TitleBar/title"), "数字颜色") << "its title comes first";
    EXPECT_EQ(app.textOf("FontColorSettingWin/4/Text"), "Silver") << "cells after the bad one keep their words";
    EXPECT_EQ(app.textOf("BgColorSettingWin/TitleBar/title"), "Background colour") << "windows after it";
    bool logged = false;
    // Looks for the phrase anywhere in a line, so the rest of the message is free to change.
    for (const auto& l : app.log.lines()) logged = logged || l.find("captions not set") != std::string::npos;
    EXPECT_TRUE(logged);
}

// The sayings resource's format, on small resources.
TEST(Sayings, LineZeroIsNeverDrawnAndTheSayingEndsAtTheFirstComma) {
    // The set is compared as a whole, so a saying that never shows fails the test just like one
    // that should not show. In the third case the line "kept, dropped, dropped too" may show only
    // "kept", and "whole line" has no comma and stays as it is.
    struct Case {
        const char* resource;
        std::set<std::string> want;  // every saying that may show
    } cases[] = {
        {"header\nonly one", {"only one"}},
        {"header, never\nfirst\nsecond", {"first", "second"}},
        {"header\nkept, dropped, dropped too\nwhole line", {"kept", "whole line"}},
        {"header\n一，二，三", {"一，二，三"}},  // the full-width comma is text
        // Saved by other editors: a blank saying is never drawn, and no line end shows.
        {"header\nlast\n", {"last"}},
        {"header\r\none\r\ntwo, more\r\n", {"one", "two"}},
        {"header\rone\rtwo", {"one", "two"}},
        {"\xEF\xBB\xBFheader\none", {"one"}},
        {"header\n\n   \n, no saying\none\n\n", {"one"}},
    };
    for (const Case& c : cases) {
        App app;
        // Replaces the shipped text before start(), so the scene never sees the real sayings.
        app.text.texts["Aphorism_en"] = c.resource;
        app.start();
        std::set<std::string> seen;
        // No case has more than two sayings, so 60 draws are ample to see them all, and the fixed
        // seed keeps the result the same on each run.
        for (int i = 0; i < 60; ++i) {
            sayings(app).intAphorism();
            seen.insert(app.textOf("AphorismWin/aphorism"));
        }
        EXPECT_EQ(seen, c.want) << c.resource;
    }
}

TEST(Sayings, AnOverlongSayingIsCutOnReadingAndLogged) {
    App app;
    std::string wide;
    // The character takes three bytes in UTF-8, so 600 of them make 1800 bytes. A limit counted in
    // bytes and one counted in characters would cut this at different places.
    for (int i = 0; i < 600; ++i) wide += "时";
    // About a million characters on a single line, far over the limit.
    app.text.texts["Aphorism_en"] = "header\n" + std::string(1 << 20, 's') + "\n";
    app.text.texts["Aphorism_cn"] = "header\n" + wide + "\n";
    app.start();
    sayings(app).intAphorism();
    EXPECT_EQ(app.textOf("AphorismWin/aphorism"), std::string(Aphorism::MaxSayingChars, 's'));
    model(app).DisplayLanguage = "Chinese";
    sayings(app).intAphorism();
    // size() counts bytes: 500 characters of three bytes each are 1500. A cut at 500 bytes would
    // also have split a character, since 500 is not a multiple of 3.
    EXPECT_EQ(app.textOf("AphorismWin/aphorism").size(), Aphorism::MaxSayingChars * 3) << "cut by characters";
    int cuts = 0;
    // A find() result of 0 means the message starts with this text. It names Aphorism_cn, so a cut
    // in the English resource is not counted.
    for (auto& e : app.log.errors()) cuts += e.find("a saying of Aphorism_cn is longer than 500 characters") == 0;
    EXPECT_EQ(cuts, 1);
}

TEST(Sayings, TheLanguageChoosesTheResourceAndAShortOneChangesNothing) {
    App app;
    app.text.texts["Aphorism_en"] = "h\nEnglish";
    app.text.texts["Aphorism_cn"] = "h\n中文";
    app.start();
    // Only the exact spelling "Chinese" picks the Chinese resource; lower case and an empty name
    // fall to English. The order matters: Chinese comes last so that its saying is on the label
    // for the checks below.
    for (auto [lang, want] : {std::pair{"Chinese", "中文"}, {"chinese", "English"}, {"", "English"}, {"Chinese", "中文"}}) {
        model(app).DisplayLanguage = lang;
        sayings(app).intAphorism();
        EXPECT_EQ(app.textOf("AphorismWin/aphorism"), want) << lang;
    }
    // Neither text has a saying to draw: the first stops after its header, and the second holds
    // only an empty line, a space and a comma with nothing before it. The label must keep what it
    // showed.
    for (const char* none : {"only a header", "header\n\n \n,\n"}) {
        app.text.texts["Aphorism_cn"] = none;
        sayings(app).intAphorism();
        EXPECT_EQ(app.textOf("AphorismWin/aphorism"), "中文") << none;
    }
    // With the entry gone load() returns nullopt, and the outcome is the same as for a resource
    // without sayings.
    app.text.texts.erase("Aphorism_cn");
    sayings(app).intAphorism();
    EXPECT_EQ(app.textOf("AphorismWin/aphorism"), "中文");
}

TEST(Sayings, TheMinuteTimerRunsOnlyWhileTheAreaIsShown) {
    App app;
    app.text.texts["Aphorism_en"] = "h\none\ntwo\nthree";
    app.start();
    app.seconds(20);
    const float left = sayings(app).timer;
    // The timer counts down from 60, so 20 seconds leave 40. The tolerance allows for 1200 small
    // steps adding up.
    EXPECT_NEAR(left, 40, 0.1);

    model(app).ShowAphorism = 0;
    ui(app).intUI();
    app.seconds(120);
    EXPECT_NEAR(sayings(app).timer, left, 0.001) << "hidden: no per-frame step";

    model(app).ShowAphorism = 1;
    ui(app).intUI();  // a refresh draws a saying but leaves the timer alone
    // The strict tolerance matters here: a refresh that restarted the timer would put it at 60.
    EXPECT_NEAR(sayings(app).timer, left, 0.001);
    app.seconds(39);
    EXPECT_NEAR(sayings(app).timer, 1, 0.1);
    // The timed draw, then 60 again with nothing carried over.
    app.seconds(2);
    // The remaining second runs out, the timer goes back to 60, and the other second brings it to
    // 59.
    EXPECT_NEAR(sayings(app).timer, 59, 0.1);
}

}  // namespace
}  // namespace grove::test
