/*
 * Checks how words are looked up in the display language, how the word table is read, and how the
 * language is chosen, switched and stored. Most tests set the device language or replace the table
 * text, start an App, and then read ShowWord's answers or the labels in the scene. Those inputs
 * have to be set before start, while the model's DisplayLanguage can be changed later because
 * ShowWord follows it on the next call. The tests on damaged or absent tables compare all labels
 * with those of an untouched app. The last test splits the table text itself and needs no app.
 */
#include <functional>
#include <set>
#include <sstream>

#include "AppFixture.hpp"
#include "language/LanguageManager.hpp"
#include "screen/UIManager.hpp"
#include "settings/ModelManager.hpp"

namespace grove::test {
namespace {

// These helpers dereference the lookup unchecked, so call them only after start. They search again
// on each call, so no test holds a component across a restart.
ModelManager& model(App& app) { return *app.scene().findComponent<ModelManager>("ModelManager"); }
LanguageManager& words(App& app) { return *app.scene().findComponent<LanguageManager>("LanguageManager"); }
UIManager& ui(App& app) { return *app.scene().findComponent<UIManager>("UIManager"); }

// A small word table with the traps a lookup can fall into.
const char* kFixture =
    "07|zero seven|零七\n"
    " 8|space eight|空格八\n"
    "7|first|第一\n"
    "7|second|第二\n"
    "\n"
    "8|eight|八\r\n"
    "-5|minus five|负五\n"
    "9|English only\n"
    "10|ten|十|extra field\n";

// Ids are matched as exact text: 7 skips "07" and takes "first", not "second". The language name
// is exact too, so "chinese", "Chinese " and an empty name all get English. A fourth field, as on
// the line for 10, is ignored.
TEST(ShowWord, AnswersFromTheFirstMatchingLineInTheDisplayLanguage) {
    App app;
    app.text.texts["Language"] = kFixture;
    app.start();
    struct Case {
        const char* language;
        int id;
        std::string want;
    } cases[] = {
        {"English", 7, "first"},        {"Chinese", 7, "第一"},          // first line wins, not "07"
        {"English", 8, "eight"},        {"Chinese", 8, "八"},            // " 8" does not match; no CR
        {"English", -5, "minus five"},  {"Chinese", 10, "十"},
        {"English", 12345, "333"},      {"Chinese", 12345, "333"},
        {"chinese", 7, "first"},        {"", 7, "first"},
        {"Chinese ", 7, "first"},       {"Klingon", 9, "English only"},
    };
    for (const Case& c : cases) {
        // No refresh is needed after this assignment: the next ShowWord already answers in the new
        // language.
        model(app).DisplayLanguage = c.language;
        EXPECT_EQ(words(app).ShowWord(c.id), c.want) << c.language << " " << c.id;
    }
}

// Walks the fallbacks in order: the word in the chosen language, the English of the same line, the
// built-in word in the chosen language, and last "333".
TEST(ShowWord, ALineWithoutTheLanguageGivesItsEnglishAndAWordNotThereTheBuiltInOne) {
    App app;
    app.text.texts["Language"] = kFixture;
    app.start();
    model(app).DisplayLanguage = "Chinese";
    EXPECT_EQ(words(app).ShowWord(9), "English only");
    EXPECT_EQ(words(app).ShowWord(10000), "设置") << "not in the table: the built-in word";
    model(app).DisplayLanguage = "English";
    EXPECT_EQ(words(app).ShowWord(10000), "Settings");
    EXPECT_EQ(words(app).ShowWord(12345), "333") << "in neither";
    bool logged = false;
    // The blank line in kFixture counts: "9|English only" is the eighth line, though only the
    // seventh with text.
    for (auto& e : app.log.errors()) logged |= e.find("word table line 8 has no Chinese word") != std::string::npos;
    EXPECT_TRUE(logged);
}

// Every label's text, by path.
std::map<std::string, std::string> labels(App& app) {
    // Hidden nodes are walked too, so the map also covers windows that were never opened.
    std::map<std::string, std::string> out;
    // A std::function rather than auto, because the lambda has to call itself by name.
    const std::function<void(Node*)> walk = [&](Node* n) {
        if (Label* l = n->get<Label>()) out[n->path()] = l->text();
        for (Node* c : n->children()) walk(c);
    };
    walk(app.scene().root());
    return out;
}

// The windows whose opening captions or refreshes them.
void openEveryWindow(App& app) {
    using U = UIManager;
    // Member pointers let one loop open the windows in a fixed order, so two apps that both run it
    // end in the same state and their labels can be compared.
    for (void (U::*open)() : {&U::OpenSettingWin, &U::OpenAlarmRecordListWin, &U::OpenMyStyleWin, &U::OpenTreeSettingWin,
                              &U::OpenLanguageSettingWin, &U::OpenFontColorSettingWin, &U::OpenAlarmResultWin}) {
        (ui(app).*open)();
        // Gives each window time to finish opening before the next one is asked for.
        app.seconds(0.6);
    }
}

// The search resumes behind the inserted text. Turning "\n" into "\r\n" in "a\nb" matches at 1 and
// goes on at 3; going on at 2 would find the same "\n" again and never end. Neither text may make
// the step zero, so `to` must not be empty.
std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
    for (size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size()) s.replace(at, from.size(), to);
    return s;
}

// Each variant changes only the layout of the table, never a word, so labels and logged errors
// must equal those of an app on the clean table.
TEST(WordTable, ASavedTableReadsAlikeWhateverTheLineEndsMarkAndBlankLines) {
    const std::string clean = wordTable();
    struct Case {
        const char* what;
        std::string table;
    } cases[] = {
        {"CR LF", replaceAll(clean, "\n", "\r\n")},
        {"CR alone", replaceAll(clean, "\n", "\r")},
        {"byte-order mark", "\xEF\xBB\xBF" + clean},
        {"mark, CR LF and blank lines", "\xEF\xBB\xBF" + replaceAll(clean, "\n", "\r\n\r\n  \r\n")},
        {"no final line end", clean.substr(0, clean.find_last_not_of('\n') + 1)},
    };
    for (const char* lang : {"English", "Chinese"}) {
        App want;
        want.device.setLanguageName(lang);
        want.start();
        openEveryWindow(want);
        // Taken once per language and used for all the variants below.
        const auto expected = labels(want);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", " + lang);
            App app;
            app.device.setLanguageName(lang);
            app.text.texts["Language"] = c.table;
            app.start();
            openEveryWindow(app);
            EXPECT_EQ(labels(app), expected);
            for (const auto& [path, text] : labels(app)) {
                // Equality alone would pass if both apps showed the same fault, so stray carriage
                // returns and the "333" of an unknown word are ruled out separately.
                EXPECT_EQ(text.find('\r'), std::string::npos) << path;
                EXPECT_NE(text, "333") << path;
            }
            // Blank lines, marks and line ends may not add an error of their own.
            EXPECT_EQ(app.log.errors(), want.log.errors());
        }
    }
}

// The reference app has the table and the other has none. Equal labels therefore prove that the
// built-in words agree with the table wherever these windows show them, so a caption changed in
// one place must be changed in both.
TEST(WordTable, WithoutTheTableEveryWindowOpensWithTheBuiltInWords) {
    for (const char* lang : {"English", "Chinese"}) {
        SCOPED_TRACE(lang);
        App want;
        want.device.setLanguageName(lang);
        want.start();
        openEveryWindow(want);
        App app;
        app.text.texts.erase("Language");
        app.device.setLanguageName(lang);
        app.start();
        openEveryWindow(app);
        EXPECT_TRUE(app.shown("AlarmRecordListWin"));
        EXPECT_TRUE(app.shown("AlarmRecordListWin/NoRecordTips"));
        EXPECT_EQ(labels(app), labels(want));
        EXPECT_EQ(app.textOf("AlarmRecordListWin/TitleBar/title"), std::string(lang) == "Chinese" ? "专注记录" : "Focus record");
        int logged = 0;
        // Each matching error adds 1. Many words are asked for while the windows open, yet the
        // total must stay at one.
        for (auto& e : app.log.errors()) logged += e.find("the word table \"Language\" cannot be read") != std::string::npos;
        EXPECT_EQ(logged, 1) << "read once, logged once";
    }
}

TEST(WordTable, AnOverlongWordIsCutOnReadingAndLogged) {
    App app;
    const std::string huge(1 << 20, 'w');
    app.text.texts["Language"] = "10000|" + huge + "|" + std::string(400, 'z') + "\x01\n10001|Short|短\n";
    app.start();
    EXPECT_EQ(words(app).ShowWord(10000), std::string(WordTable::MaxWordChars, 'w'));
    EXPECT_EQ(words(app).ShowWord(10001), "Short");
    model(app).DisplayLanguage = "Chinese";
    EXPECT_EQ(words(app).ShowWord(10000), std::string(WordTable::MaxWordChars, 'z'));
    int cuts = 0;
    for (auto& e : app.log.errors()) {
        if (e.find("is longer than 300 characters and is cut there") == std::string::npos) continue;
        ++cuts;
        // Without a bound on the quoted part, the first message would carry a megabyte of text.
        EXPECT_LT(e.size(), 200u) << "the log line quotes only the start";
    }
    // One cut for the English field and one for the Chinese. Looking the word up again must not
    // log it again.
    EXPECT_EQ(cuts, 2);
    // Characters, not bytes: a cut never splits one.
    App zh;
    std::string wide;
    for (int i = 0; i < 400; ++i) wide += "字";
    zh.text.texts["Language"] = "10000|E|" + wide + "\n";
    zh.start();
    model(zh).DisplayLanguage = "Chinese";
    // This character takes three bytes in UTF-8, so 300 characters kept are 900 bytes. A limit
    // counted in bytes would give 300.
    EXPECT_EQ(words(zh).ShowWord(10000).size(), WordTable::MaxWordChars * 3);
}

// Only the exact name "Chinese" selects Chinese; other names, including longer ones that begin
// with it, give English. systemLanguage still keeps the device's name as it came.
TEST(DisplayLanguage, FirstStartTakesTheDeviceLanguageAndEveryStartSaves) {
    struct Case {
        const char* device;
        const char* want;
    } cases[] = {{"Chinese", "Chinese"}, {"English", "English"}, {"French", "English"},
                 {"ChineseTraditional", "English"}, {"chinese", "English"}, {"", "English"}};
    for (const Case& c : cases) {
        App app;
        app.device.setLanguageName(c.device);
        app.start();
        EXPECT_EQ(model(app).DisplayLanguage, c.want) << c.device;
        EXPECT_EQ(app.prefs.getString("DisplayLanguage"), c.want) << c.device;
        EXPECT_EQ(words(app).systemLanguage, c.device);
    }
}

TEST(DisplayLanguage, AStoredChoiceSurvivesAnotherDeviceLanguage) {
    App app;
    app.device.setLanguageName("English");
    app.start();
    app.device.setLanguageName("Chinese");
    // The log carries on across the restart, so saves are counted as a difference.
    const int saves = app.countLog("SetData");
    app.restart();
    EXPECT_EQ(model(app).DisplayLanguage, "English");
    EXPECT_EQ(app.prefs.getString("DisplayLanguage"), "English");
    EXPECT_EQ(app.countLog("SetData"), saves + 1) << "a later start saves once, from the language step";
}

TEST(DisplayLanguage, IsChosenBeforeTheMainScreenCaptionsItself) {
    App app;
    app.device.setLanguageName("Chinese");
    app.start();
    // UIManager's start captions the windows: it must see the language already chosen.
    EXPECT_EQ(app.textOf("LanguageSettingWin/TitleBar/title"), "语言");
    // None of these windows has been opened, so their captions can only come from the start
    // itself.
    EXPECT_EQ(app.textOf("BgmSettingWin/5/Rain"), "雨声");
    EXPECT_EQ(app.textOf("LanguageSettingWin/0/Text"), "English（英语）");
}

TEST(LanguageWindow, ATapSwitchesTheLanguageRecaptionsAndSaves) {
    App app;
    app.device.setLanguageName("English");
    app.start();
    EXPECT_EQ(app.textOf("AlarmAudioSettingWin/2/Bell1"), "Bell 1");
    ui(app).OpenLanguageSettingWin();
    app.seconds(0.6);
    EXPECT_TRUE(app.shown("LanguageSettingWin/0/LanguageSettingSwitch/SwitchOnBtn"));
    // Option 0 is English and option 1 Chinese; the visible SwitchOnBtn marks the selected one.
    EXPECT_FALSE(app.shown("LanguageSettingWin/1/LanguageSettingSwitch/SwitchOnBtn"));

    app.tap("LanguageSettingWin/1/LanguageSettingSwitch");
    EXPECT_EQ(model(app).DisplayLanguage, "Chinese");
    EXPECT_EQ(app.prefs.getString("DisplayLanguage"), "Chinese");
    EXPECT_EQ(app.countLog("modelManager.DisplayLanguage:Chinese"), 1);
    EXPECT_FALSE(app.shown("LanguageSettingWin/0/LanguageSettingSwitch/SwitchOnBtn"));
    EXPECT_TRUE(app.shown("LanguageSettingWin/1/LanguageSettingSwitch/SwitchOnBtn"));
    EXPECT_EQ(app.textOf("LanguageSettingWin/TitleBar/title"), "语言");
    EXPECT_EQ(app.textOf("AlarmAudioSettingWin/2/Bell1"), "铃声一") << "a window never shown is re-captioned too";

    // The selected option: stays selected, nothing changes, the refresh and the save still run.
    const int saves = app.countLog("SetData");
    // The two options act as a choice and not as on/off switches: a tap on the selected one must
    // not clear it.
    app.tap("LanguageSettingWin/1/LanguageSettingSwitch");
    EXPECT_EQ(model(app).DisplayLanguage, "Chinese");
    EXPECT_TRUE(app.shown("LanguageSettingWin/1/LanguageSettingSwitch/SwitchOnBtn"));
    EXPECT_EQ(app.countLog("modelManager.DisplayLanguage:Chinese"), 2);
    EXPECT_EQ(app.countLog("SetData"), saves + 1);

    app.restart();
    // The device still says English, so a Chinese caption here comes from the stored choice.
    EXPECT_EQ(app.textOf("BgmSettingWin/0/Classroom"), "教室");
}

// Every word id the windows ask for, with both texts.
TEST(WordTable, HasEveryWordInBothLanguages) {
    std::vector<int> ids;
    // Both ends are included: 10000 to 10020 adds 21 ids.
    const auto range = [&](int from, int to) {
        for (int i = from; i <= to; ++i) ids.push_back(i);
    };
    range(10000, 10020);
    for (int title : {20000, 30000, 40000, 50000, 60000, 70000, 80000, 90000, 100000, 110000, 120000, 130000})
        ids.push_back(title);
    range(30001, 30026);
    range(40001, 40012);
    range(50001, 50007);
    range(60001, 60026);
    range(70001, 70026);
    range(80001, 80026);
    range(90001, 90008);
    range(100001, 100002);
    range(140000, 140002);
    range(150000, 150001);

    std::map<std::string, std::vector<std::string>> lines;
    std::istringstream in(wordTable());
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        EXPECT_EQ(line.find('\r'), std::string::npos) << "line ends in CR: " << line;
        std::vector<std::string> fields;
        std::istringstream f(line);
        // getline yields no field after a final '|', so "1|a|" gives two fields and fails the
        // count below. An empty middle field is kept and is caught later as missing English.
        for (std::string field; std::getline(f, field, '|');) fields.push_back(field);
        EXPECT_EQ(fields.size(), 3u) << line;
        // emplace refuses an id that is already there and keeps the first line, so second is false
        // on a duplicate.
        EXPECT_TRUE(lines.emplace(fields[0], fields).second) << "id twice: " << fields[0];
    }
    for (int id : ids) {
        auto it = lines.find(std::to_string(id));
        // ASSERT, not EXPECT: the lines below dereference the iterator and index fields 1 and 2.
        ASSERT_NE(it, lines.end()) << "word " << id << " is missing";
        ASSERT_EQ(it->second.size(), 3u) << id;
        EXPECT_FALSE(it->second[1].empty()) << "word " << id << " has no English";
        EXPECT_FALSE(it->second[2].empty()) << "word " << id << " has no Chinese";
    }
    // The colour, sound and picture names of one window differ from each other.
    for (int base : {30001, 40001, 60001, 90001}) {
        std::set<std::string> en, zh;
        int n = 0;
        // Counts upward from the base until an id is absent. The sets drop repeats, so 26 ids with
        // one name used twice give 25 against n = 26.
        for (int id = base; lines.count(std::to_string(id)); ++id, ++n) {
            en.insert(lines[std::to_string(id)][1]);
            zh.insert(lines[std::to_string(id)][2]);
        }
        EXPECT_EQ(int(en.size()), n) << base;
        EXPECT_EQ(int(zh.size()), n) << base;
    }
}

}  // namespace
}  // namespace grove::test
