// The real main scene on the real preference file, started on hostile files: what must be on
// disk afterwards, and what the app runs on.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>

#include "AppFixture.hpp"
#include "platform/TempDir.hpp"
#include "platform/posix/JsonFilePreferenceStore.hpp"
#include "screen/SaveNotice.hpp"
#include "settings/DataManager.hpp"
#include "settings/ModelManager.hpp"

namespace grove::test {
namespace {

namespace fs = std::filesystem;
using grove::testing::FileSizeLimit;
using grove::testing::readText;
using grove::testing::TempDir;
using grove::testing::writeText;

// The App fixture starts at 2026-12-22 21:06:00: a file kept aside is named by that time.
const std::string kAside = "prefs.json.corrupt-20261222-210600";

// Directory iteration has no fixed order, so the names are sorted before a test compares them with
// an exact list. Only the top level is read: a folder inside counts as one name.
std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Parsing throws on broken JSON, so a half-written file fails the test here as well.
nlohmann::json jsonOf(const std::string& path) { return nlohmann::json::parse(readText(path)); }

// Each case fills an empty folder, starts an app on it and then inspects both the folder and the
// running app.
TEST(HostilePreferenceFiles, WhatIsOnDiskAfterwards) {
    // The brackets balance, so this is well-formed JSON and only its depth can make the app turn
    // it down.
    const std::string deep = "{\"IsFirstOpen\": 1, \"FontId\": " + std::string(70000, '[') + std::string(70000, ']') + "}";
    // Only the flag has the wrong type. FontId 4 differs from the default 2, so the check can tell
    // kept settings from replaced ones.
    const std::string textFlag = "{\"IsFirstOpen\": \"1\", \"FontId\": 4, \"BgColorId\": 7}";
    struct Case {
        const char* name;
        std::function<void(const TempDir&)> setup;
        std::function<void(const TempDir&, App&)> check;
    };
    // The lambdas that use deep and textFlag hold them by reference, so both strings must be
    // declared before this table and outlive it.
    const Case cases[] = {
        {"unreadable: left alone, defaults in memory, every save refused",
         [](const TempDir& d) { fs::create_directories(d / "prefs.json/inside"); },
         [](const TempDir& d, App& app) {
             // The exact list also rules out a kept-aside copy or a leftover temporary file.
             EXPECT_EQ(filesIn(d.str()), std::vector<std::string>{"prefs.json"});
             EXPECT_TRUE(fs::is_directory(d / "prefs.json/inside"));
             EXPECT_TRUE(app.log.contains("cannot be read"));
             EXPECT_TRUE(app.shown("SaveNotice")) << "the first start could not store its defaults";
             EXPECT_EQ(app.textOf("SaveNotice/Text"), "Settings could not be saved");
         }},
        {"overflowing number: read as 0, the other keys kept, the file kept",
         [](const TempDir& d) {
             writeText(d / "prefs.json", "{\"IsFirstOpen\": 1, \"TimeBgColorId\": 1e400, \"FontId\": 3, \"BgColorId\": 5}");
         },
         [](const TempDir& d, App& app) {
             auto* m = app.scene().findComponent<ModelManager>("ModelManager");
             // 1e400 is beyond the largest double, about 1.8e308. The bad value costs only its own
             // key: 3 and 5 come through beside the 0.
             EXPECT_EQ(m->TimeBgColorId, 0);
             EXPECT_EQ(m->FontId, 3);
             EXPECT_EQ(m->BgColorId, 5);
             EXPECT_TRUE(app.log.contains("'TimeBgColorId' holds a number too large to read (1e400)"));
             EXPECT_EQ(filesIn(d.str()), std::vector<std::string>{"prefs.json"});
             // An explicit save writes the values in memory back. That jsonOf can read the file
             // afterwards shows 1e400 is gone, since the parser throws on a number that overflows.
             app.scene().findComponent<DataManager>("DataManager")->SetData();
             EXPECT_EQ(jsonOf(d / "prefs.json")["FontId"], 3);
             EXPECT_EQ(jsonOf(d / "prefs.json")["TimeBgColorId"], 0);
         }},
        {"deep nesting: kept aside as it was, the app starts on defaults",
         [&](const TempDir& d) { writeText(d / "prefs.json", deep); },
         [&](const TempDir& d, App& app) {
             EXPECT_EQ(filesIn(d.str()), (std::vector<std::string>{"prefs.json", kAside}));
             // The copy must match the original byte for byte, so nothing the user had is lost
             // when defaults take the old name.
             EXPECT_EQ(readText(d / kAside), deep);
             EXPECT_EQ(jsonOf(d / "prefs.json")["FontId"], 2);
             EXPECT_TRUE(app.log.contains("nest deeper than 64 levels"));
         }},
        {"symbolic link: still a link, its target holds the settings",
         [](const TempDir& d) {
             fs::create_directories(d / "elsewhere");
             writeText(d / "elsewhere/mine.json", "{\"IsFirstOpen\": 1, \"FontId\": 4}");
             // The link's target is relative and resolves from the folder that holds the link,
             // here to elsewhere/mine.json in the same temporary folder.
             fs::create_symlink("elsewhere/mine.json", d / "prefs.json");
         },
         [](const TempDir& d, App& app) {
             app.scene().findComponent<DataManager>("DataManager")->SetData();
             // A save that renamed a new file over this path would replace the link with a plain
             // file. is_symlink looks at the link itself and does not follow it.
             EXPECT_TRUE(fs::is_symlink(d / "prefs.json"));
             EXPECT_EQ(filesIn(d.str()), (std::vector<std::string>{"elsewhere", "prefs.json"}));
             EXPECT_EQ(filesIn(d / "elsewhere"), std::vector<std::string>{"mine.json"});
             const auto j = jsonOf(d / "elsewhere/mine.json");
             EXPECT_EQ(j["FontId"], 4);
             // The target began with two keys, so 20 or more can only come from a save of the full
             // settings.
             EXPECT_GE(j.size(), 20u) << "the whole record";
         }},
        {"first-start flag stored as a text: the old file kept aside before the defaults replace it",
         [&](const TempDir& d) { writeText(d / "prefs.json", textFlag); },
         [&](const TempDir& d, App&) {
             EXPECT_EQ(filesIn(d.str()), (std::vector<std::string>{"prefs.json", kAside}));
             EXPECT_EQ(readText(d / kAside), textFlag);
             const auto j = jsonOf(d / "prefs.json");
             // The comparison is typed: the text "1" would not equal the number 1, so this also
             // proves the flag was rewritten as a number.
             EXPECT_EQ(j["IsFirstOpen"], 1);
             EXPECT_EQ(j["FontId"], 2);
         }},
        {"full disk: the change stays on screen, the file as it was, the log says what failed",
         [](const TempDir& d) { writeText(d / "prefs.json", "{\"IsFirstOpen\": 1, \"PrivacyAccepted\": 1, \"FontId\": 4}"); },
         [](const TempDir& d, App& app) {
             // Read after the start, not taken from the setup text, because starting the app may
             // itself have saved the file.
             const std::string before = readText(d / "prefs.json");
             {
                 // The limit ends with this block. The tap has to stay inside it, as that is what
                 // triggers the save that must fail.
                 FileSizeLimit full(64);
                 app.tap("RefreshBtn");
             }
             EXPECT_EQ(readText(d / "prefs.json"), before);
             EXPECT_EQ(filesIn(d.str()), std::vector<std::string>{"prefs.json"});
             EXPECT_TRUE(app.log.contains("settings not saved: cannot write"));
             // The failure is logged for the file as a whole and must not be blamed on a single
             // key.
             EXPECT_FALSE(app.log.contains("preference 'IsFirstOpen'"));
             EXPECT_TRUE(app.shown("SaveNotice"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        c.setup(dir);
        App app;
        // Built on the app's own log and clock, so its messages land where the checks look and the
        // kept-aside name follows the fixture's time. It must be in place before start, which
        // reads the settings.
        JsonFilePreferenceStore store(dir.str(), app.log, app.clock);
        app.services.prefs = &store;
        app.start();
        app.frames(2);
        c.check(dir, app);
    }
}

}  // namespace
}  // namespace grove::test
