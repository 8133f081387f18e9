/*
 * Runs JsonFilePreferenceStore on real folders and checks its results through a second store on
 * the same folder and through the raw text of prefs.json. The store loads the file in its
 * constructor, answers reads from memory and, outside a batch, writes the whole object on each
 * set. After a failed write memory is therefore ahead of the disk, until a later write succeeds.
 * Content the store cannot use is moved aside under a name stamped by the clock, whereas a file it
 * cannot read stays where it is and blocks saving.
 */
#include "platform/posix/JsonFilePreferenceStore.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/TempDir.hpp"
#include "platform/headless/ManualClock.hpp"
#include "platform/headless/RecordingLog.hpp"

namespace grove {
namespace {

using testing::FileSizeLimit;
using testing::readText;
using testing::TempDir;
using testing::writeText;
namespace fs = std::filesystem;

// Finds the copies kept aside in a folder. rfind with position 0 tests for the prefix only, and
// the sort is there because a directory is listed in no particular order.
std::vector<std::string> corruptFiles(const TempDir& dir) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir.str())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("prefs.json.corrupt-", 0) == 0) found.push_back(name);
    }
    std::sort(found.begin(), found.end());
    return found;
}

// The clock the store names kept-aside files by.
const ManualClock clock(DateTime::fromParts(2031, 5, 6, 7, 8, 9));
// The stamp is the clock above written as date and time, 2031-05-06 07:08:09 becoming
// 20310506-070809. Change the two together, along with the name spelled out in the link test.
const std::string kAside = "prefs.json.corrupt-20310506-070809";

// Counts lines, not occurrences: each comparison adds 0 or 1, so a line that holds the fragment
// twice still counts once.
size_t errorsMentioning(const RecordingLog& log, const std::string& fragment) {
    size_t n = 0;
    for (const auto& line : log.errors()) n += line.find(fragment) != std::string::npos;
    return n;
}

TEST(JsonFilePreferenceStore, ValuesSurviveANewInstance) {
    TempDir dir;
    const std::string folder = dir / "data/nested";  // created on demand
    RecordingLog log;
    {
        // The inner scope ends this store before the next one opens the folder, so the values read
        // later can only have come from the disk.
        JsonFilePreferenceStore store(folder, log, clock);
        EXPECT_EQ(store.getInt("FontId"), 0);
        EXPECT_EQ(store.getString("DisplayLanguage"), "");
        EXPECT_FALSE(store.hasKey("FontId"));
        store.setInt("FontId", 2);
        store.setInt("Low", INT_MIN);
        store.setInt("High", INT_MAX);
        store.setString("DisplayLanguage", "Chinese");
        store.setString("Quote", "say \"中文\"\n\\ ok");
        store.setString("Empty", "");
        store.setInt("FontId", 5);  // the later write wins
    }
    JsonFilePreferenceStore again(folder, log, clock);
    EXPECT_EQ(again.getInt("FontId"), 5);
    EXPECT_EQ(again.getInt("Low"), INT_MIN);
    EXPECT_EQ(again.getInt("High"), INT_MAX);
    EXPECT_EQ(again.getString("DisplayLanguage"), "Chinese");
    EXPECT_EQ(again.getString("Quote"), "say \"中文\"\n\\ ok");
    // An empty text reads the same as a missing key, so only hasKey() can tell that it was saved.
    EXPECT_TRUE(again.hasKey("Empty"));
    EXPECT_EQ(again.getString("Empty"), "");
    // Entries are ordered by key and not by when they were set, and integers appear as decimal
    // text.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"DisplayLanguage", "Chinese"}, {"Empty", ""},         {"FontId", "5"},
        {"High", "2147483647"},         {"Low", "-2147483648"}, {"Quote", "say \"中文\"\n\\ ok"}};
    EXPECT_EQ(again.entries(), expected);
    EXPECT_TRUE(log.errors().empty());

    // On disk: one flat object of integers and texts, and no temp file left over.
    const auto json = nlohmann::json::parse(readText(folder + "/prefs.json"));
    ASSERT_TRUE(json.is_object());
    EXPECT_TRUE(json["FontId"].is_number_integer());
    EXPECT_TRUE(json["DisplayLanguage"].is_string());
    EXPECT_FALSE(fs::exists(folder + "/prefs.json.tmp"));

    // A text that is not UTF-8 cannot go into JSON as it is: it is saved with replacement marks.
    again.setString("Broken", "a\xff");
    // EF BF BD is the UTF-8 form of U+FFFD, so the one bad byte becomes three on disk.
    EXPECT_EQ(JsonFilePreferenceStore(folder, log, clock).getString("Broken"), "a\xEF\xBF\xBD");
    // The log was empty before this save, so the single error belongs to the replacement. Reading
    // the saved file back adds none.
    EXPECT_EQ(log.errors().size(), 1u);
}

TEST(JsonFilePreferenceStore, UnusableFileIsKeptAsideAndTheStoreStartsEmpty) {
    // Nesting far deeper than any file of ours: refused while reading, without recursion.
    const std::string deep = std::string(70000, '[') + std::string(70000, ']');
    const std::string deepValue = "{\"IsFirstOpen\": 1, \"FontId\": " + deep + "}";
    // The deep value follows a text that holds 100 brackets of its own, so the nesting must still
    // be noticed after a string has been passed.
    const std::string deepInText = "{\"A\": \"" + std::string(100, '[') + "\", \"B\": " + deep + "}";
    // Not all of these are broken JSON: "[1, 2]" and "\"FontId\"" parse, but the top level has to
    // be an object. An empty file counts as unusable too, unlike a missing one, which is a normal
    // first start without an error.
    const std::string contents[] = {"{\"FontId\": 3,", "", "[1, 2]", "\"FontId\"", "\xff\xfe{}", "{\"A\": \"\xc3\x28\"}",
                                    "{\"A\": 1,}", "{\"A\": 1} {}", "{\"A\" 1}", "{\"A\": [1}", "{\"\\q\": 1}", deep,
                                    deepValue, deepInText};
    for (const std::string& content : contents) {
        // The trace is cut because the deeply nested contents run to 140000 characters and more.
        SCOPED_TRACE(content.substr(0, 40));
        TempDir dir;
        writeText(dir / "prefs.json", content);
        RecordingLog log;
        JsonFilePreferenceStore store(dir.str(), log, clock);
        EXPECT_TRUE(store.entries().empty());
        EXPECT_EQ(store.getInt("FontId"), 0);

        const auto aside = corruptFiles(dir);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(aside[0], kAside);  // named by the clock the store was given
        EXPECT_EQ(readText(dir / aside[0]), content);
        EXPECT_FALSE(fs::exists(dir / "prefs.json"));
        ASSERT_EQ(log.errors().size(), 1u);
        // The one error has to give both paths, where the file was and where it is kept, so that
        // its content can be found again.
        EXPECT_NE(log.errors()[0].find(dir / "prefs.json"), std::string::npos) << log.errors()[0];
        EXPECT_NE(log.errors()[0].find(dir / aside[0]), std::string::npos) << log.errors()[0];

        // The next write starts a fresh file and leaves the kept copy alone.
        store.setInt("FontId", 4);
        EXPECT_EQ(readText(dir / aside[0]), content);
        EXPECT_EQ(JsonFilePreferenceStore(dir.str(), log, clock).getInt("FontId"), 4);
    }
}

TEST(JsonFilePreferenceStore, SecondCorruptFileDoesNotReplaceTheFirstKeptCopy) {
    TempDir dir;
    RecordingLog log;
    writeText(dir / "prefs.json", "first broken");
    JsonFilePreferenceStore first(dir.str(), log, clock);
    writeText(dir / "prefs.json", "second broken");
    // Both stores use the same fixed clock, so the plain stamped name is already taken and the
    // second copy needs another one. Which name it gets is left open here, hence the comparison by
    // content.
    JsonFilePreferenceStore second(dir.str(), log, clock);
    const auto aside = corruptFiles(dir);
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> kept{readText(dir / aside[0]), readText(dir / aside[1])};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first broken", "second broken"}));
}

TEST(JsonFilePreferenceStore, WrongTypesReadAsDefaultsAndLogOncePerKey) {
    TempDir dir;
    writeText(dir / "prefs.json", R"({"Text": "abc", "Float": 1.5, "Bool": true, "Null": null, "Array": [1],
        "Object": {"x": 1}, "Int": 7, "Big": 99999999999, "Small": -99999999999, "Huge": 18446744073709551615})");
    RecordingLog log;
    JsonFilePreferenceStore store(dir.str(), log, clock);
    // Values of odd types do not make a file corrupt. Loading says nothing about them; the error
    // comes when such a key is first read.
    ASSERT_TRUE(log.errors().empty());

    // The second pass must return the same values without logging again. "Int" is read both ways:
    // as a text it gives the default and one error, as an integer it gives 7.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(store.getInt("Text"), 0);
        EXPECT_EQ(store.getInt("Float"), 0);
        EXPECT_EQ(store.getInt("Bool"), 0);
        EXPECT_EQ(store.getInt("Null"), 0);
        EXPECT_EQ(store.getString("Array"), "");
        EXPECT_EQ(store.getInt("Object"), 0);
        EXPECT_EQ(store.getString("Int"), "");
        EXPECT_EQ(store.getInt("Int"), 7);
        // Whole numbers outside the range of int are clamped to the nearer end instead of falling
        // back to 0, and are still reported.
        EXPECT_EQ(store.getInt("Big"), INT_MAX);
        EXPECT_EQ(store.getInt("Small"), INT_MIN);
        EXPECT_EQ(store.getInt("Huge"), INT_MAX);
    }
    // The quotes are part of the key searched for, so a key matches only where it is quoted whole.
    // Simple values must be logged as they stand in the file, arrays and objects just by their
    // kind.
    const struct {
        const char* key;
        const char* found;
    } reported[] = {{"'Text'", "abc"},   {"'Float'", "1.5"},          {"'Bool'", "true"},
                    {"'Null'", "null"},  {"'Array'", "array"},        {"'Object'", "object"},
                    {"'Int'", "7"},      {"'Big'", "99999999999"},    {"'Small'", "-99999999999"},
                    {"'Huge'", "18446744073709551615"}};
    EXPECT_EQ(log.errors().size(), std::size(reported));
    for (const auto& r : reported) {
        EXPECT_EQ(errorsMentioning(log, r.key), 1u) << r.key;
        EXPECT_EQ(errorsMentioning(log, std::string(r.key) + " holds"), 1u) << r.key;
        bool named = false;
        for (const auto& line : log.errors())
            named |= line.find(r.key) != std::string::npos && line.find(r.found) != std::string::npos;
        EXPECT_TRUE(named) << r.key << " should be logged with " << r.found;
    }

    // Saving another key writes the odd values back as they were; a key set anew reads cleanly.
    store.setInt("Text", 3);
    EXPECT_EQ(store.getInt("Text"), 3);
    const auto json = nlohmann::json::parse(readText(dir / "prefs.json"));
    EXPECT_EQ(json["Float"], 1.5);
    EXPECT_EQ(json["Bool"], true);
    EXPECT_TRUE(json["Null"].is_null());
    EXPECT_EQ(json["Array"], nlohmann::json::array({1}));
    // The clamping above affects only what getInt returned: the file keeps the number it had.
    EXPECT_EQ(json["Big"], 99999999999LL);
    EXPECT_EQ(json["Huge"].get<unsigned long long>(), 18446744073709551615ULL);
    EXPECT_EQ(json["Text"], 3);
}

TEST(JsonFilePreferenceStore, FailedWriteThrowsKeepsTheOldFileAndTheNewValueInMemory) {
    TempDir dir;
    RecordingLog log;
    JsonFilePreferenceStore store(dir.str(), log, clock);
    store.setInt("FontId", 1);
    store.setString("DisplayLanguage", "English");
    const std::string before = readText(dir / "prefs.json");
    {
        // The key "DisplayLanguage" alone takes 17 bytes with its quotes, so the whole object
        // cannot fit into 16 and each save in this scope fails.
        FileSizeLimit full(16);
        try {
            store.setInt("FontId", 2);
            FAIL() << "setInt should throw";
        } catch (const PreferenceWriteError& e) {
            EXPECT_EQ(e.errorNumber(), EFBIG);
            EXPECT_NE(std::string(e.what()).find("preference 'FontId' not saved: cannot write"), std::string::npos)
                << e.what();
        }
        EXPECT_THROW(store.setString("DisplayLanguage", "Chinese"), PreferenceWriteError);
    }
    // Both failed sets still count in memory, while the file and a newly opened store keep the
    // state from before them.
    EXPECT_EQ(store.getInt("FontId"), 2);
    EXPECT_EQ(store.getString("DisplayLanguage"), "Chinese");
    EXPECT_EQ(readText(dir / "prefs.json"), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.str()), fs::directory_iterator()), 1) << "no temp file left";
    JsonFilePreferenceStore reopened(dir.str(), log, clock);
    EXPECT_EQ(reopened.getInt("FontId"), 1);
    EXPECT_EQ(reopened.getString("DisplayLanguage"), "English");

    // Once there is room again the next write saves everything held in memory.
    store.setInt("Other", 9);
    JsonFilePreferenceStore recovered(dir.str(), log, clock);
    EXPECT_EQ(recovered.getInt("FontId"), 2);
    EXPECT_EQ(recovered.getString("DisplayLanguage"), "Chinese");
}

TEST(JsonFilePreferenceStore, BatchWritesOnceAtTheEndAndReportsFailureThere) {
    TempDir dir;
    RecordingLog log;
    JsonFilePreferenceStore store(dir.str(), log, clock);
    store.setInt("A", 1);
    const std::string before = readText(dir / "prefs.json");
    {
        // While the batch is open, sets change memory only; commit() does the single write.
        PreferenceBatch batch(store);
        store.setInt("A", 2);
        store.setString("B", "two");
        EXPECT_EQ(readText(dir / "prefs.json"), before) << "nothing reaches the disk inside a batch";
        batch.commit();
    }
    JsonFilePreferenceStore reopened(dir.str(), log, clock);
    EXPECT_EQ(reopened.getInt("A"), 2);
    EXPECT_EQ(reopened.getString("B"), "two");

    // The failure names what it is: the settings as a whole, not the first key of the batch.
    FileSizeLimit full(16);
    PreferenceBatch failing(store);
    store.setInt("A", 3);
    try {
        failing.commit();
        FAIL() << "commit should throw";
    } catch (const PreferenceWriteError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("settings not saved: ", 0), 0u) << e.what();
    }
    EXPECT_EQ(store.getInt("A"), 3);
    // The disk still has the 2 from the successful batch, while the store in memory already says
    // 3.
    EXPECT_EQ(JsonFilePreferenceStore(dir.str(), log, clock).getInt("A"), 2);
}

// A file that cannot be read is not a corrupt file: it stays, untouched, and comes back once
// it can be read again.
TEST(JsonFilePreferenceStore, UnreadableFileStaysAndIsNeverOverwritten) {
    TempDir dir;
    RecordingLog log;
    // A folder where the file belongs fails every read, for root too.
    fs::create_directories(dir / "prefs.json/inside");
    {
        JsonFilePreferenceStore store(dir.str(), log, clock);
        EXPECT_TRUE(store.entries().empty());
        // The failure is reported while loading. The store then starts empty, but it must remember
        // that the file holds something it could not see.
        EXPECT_EQ(errorsMentioning(log, "cannot be read"), 1u);
        try {
            store.setInt("FontId", 3);
            FAIL() << "the unreadable file must not be overwritten";
        } catch (const PreferenceWriteError& e) {
            // The exception carries the system's number for a folder found where a file was
            // expected, so a caller can tell the cause.
            EXPECT_EQ(e.errorNumber(), EISDIR);
        }
        EXPECT_EQ(store.getInt("FontId"), 3) << "the value is kept in memory";
    }
    EXPECT_TRUE(fs::is_directory(dir / "prefs.json/inside"));
    EXPECT_TRUE(corruptFiles(dir).empty());

    // Permission denied (only to be seen when not running as root).
    if (geteuid() != 0) {
        TempDir other;
        writeText(other / "prefs.json", "{\"FontId\": 4}");
        // With no permission bits the file cannot be opened, though its folder is still writable.
        // Replacing it by a rename would succeed, so it is the store that has to refuse the save.
        chmod((other / "prefs.json").c_str(), 0);
        {
            JsonFilePreferenceStore store(other.str(), log, clock);
            EXPECT_THROW(store.setInt("FontId", 5), PreferenceWriteError);
        }
        chmod((other / "prefs.json").c_str(), 0600);
        // Once readable again, the file gives its old 4: the refused 5 lived only in the memory of
        // the store that is gone.
        EXPECT_EQ(JsonFilePreferenceStore(other.str(), log, clock).getInt("FontId"), 4);
        EXPECT_TRUE(corruptFiles(other).empty());
    }
}

TEST(JsonFilePreferenceStore, NumberTooLargeForAnyTypeCostsOnlyItsKey) {
    TempDir dir;
    // A double ends near 1.8e308, so 1e400 and 2e999 do not fit, while 1e308 does. The file must
    // still load, or "FontId" and "Name" would be lost with them.
    writeText(dir / "prefs.json", R"({"TimeBgColorId": 1e400, "Low": -1e400, "Nested": [1, 2e999], "FontId": 3,
        "Max": 1e308, "Name": "ok"})");
    RecordingLog log;
    JsonFilePreferenceStore store(dir.str(), log, clock);
    EXPECT_TRUE(corruptFiles(dir).empty());
    EXPECT_EQ(store.getInt("TimeBgColorId"), 0);
    EXPECT_EQ(store.getString("Low"), "");
    // One oversized number inside an array makes the whole value of that key unreadable, and the
    // log quotes the array in full.
    EXPECT_EQ(store.getInt("Nested"), 0);
    // This number fits a double but is not an integer value, so it reads as the default like other
    // wrong types.
    EXPECT_EQ(store.getInt("Max"), 0);
    EXPECT_EQ(store.getInt("FontId"), 3);
    EXPECT_EQ(store.getString("Name"), "ok");
    EXPECT_EQ(errorsMentioning(log, "'TimeBgColorId' holds a number too large to read (1e400)"), 1u);
    EXPECT_EQ(errorsMentioning(log, "'Nested' holds a number too large to read ([1, 2e999])"), 1u);
    // One error each for "TimeBgColorId", "Low", "Nested" and "Max"; the other two keys read
    // without complaint.
    EXPECT_EQ(log.errors().size(), 4u);

    // Written back exactly as found until set.
    store.setInt("FontId", 4);
    // The check searches the raw text because the JSON parser itself rejects a number like 1e400.
    const std::string text = readText(dir / "prefs.json");
    EXPECT_NE(text.find("\"TimeBgColorId\": 1e400"), std::string::npos) << text;
    EXPECT_NE(text.find("\"Nested\": [1, 2e999]"), std::string::npos) << text;
    store.setInt("TimeBgColorId", 2);
    EXPECT_EQ(JsonFilePreferenceStore(dir.str(), log, clock).getInt("TimeBgColorId"), 2);
}

TEST(JsonFilePreferenceStore, SymbolicLinkStaysALinkAndItsTargetIsReplaced) {
    TempDir dir;
    RecordingLog log;
    fs::create_directories(dir / "data");
    fs::create_directories(dir / "real");
    writeText(dir / "real/settings.json", "{\"FontId\": 1}");
    // The save puts a new file in the target's place, so the mode 0640 has to be carried over. It
    // is compared further down.
    chmod((dir / "real/settings.json").c_str(), 0640);
    // A chain of two links, the first relative.
    fs::create_symlink("../real/link.json", dir / "data/prefs.json");
    // The first link counts from data/, the folder it lies in, and not from the working directory.
    // This one is absolute and leads on to the real file.
    fs::create_symlink(dir / "real/settings.json", dir / "real/link.json");
    {
        JsonFilePreferenceStore store(dir / "data", log, clock);
        EXPECT_EQ(store.getInt("FontId"), 1);
        store.setInt("FontId", 5);
    }
    EXPECT_TRUE(fs::is_symlink(dir / "data/prefs.json"));
    EXPECT_TRUE(fs::is_symlink(dir / "real/link.json"));
    EXPECT_EQ(nlohmann::json::parse(readText(dir / "real/settings.json"))["FontId"], 5);
    EXPECT_EQ(fs::status(dir / "real/settings.json").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The two entries are settings.json and link.json.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "real"), fs::directory_iterator()), 2) << "no temp file left";

    // A corrupt linked file is kept aside beside its target; the link stays for the next save.
    writeText(dir / "real/settings.json", "{broken");
    {
        JsonFilePreferenceStore store(dir / "data", log, clock);
        // The copy takes the name of the link's target, settings.json, and not prefs.json, so
        // corruptFiles() would not find it.
        EXPECT_EQ(readText(dir / "real/settings.json.corrupt-20310506-070809"), "{broken");
        // Moving the target away left the link pointing at nothing, and this save creates the
        // target anew through it.
        store.setInt("FontId", 6);
    }
    EXPECT_TRUE(fs::is_symlink(dir / "data/prefs.json"));
    EXPECT_EQ(nlohmann::json::parse(readText(dir / "real/settings.json"))["FontId"], 6);

    // A link to a file not written yet: the first save creates the target.
    fs::create_symlink(dir / "real/later.json", dir / "prefs.json");
    JsonFilePreferenceStore(dir.str(), log, clock).setInt("A", 1);
    EXPECT_TRUE(fs::is_symlink(dir / "prefs.json"));
    EXPECT_EQ(nlohmann::json::parse(readText(dir / "real/later.json"))["A"], 1);
}

TEST(JsonFilePreferenceStore, KeepCopyAsideMovesTheFileAndStartsEmpty) {
    TempDir dir;
    RecordingLog log;
    // This is sound JSON that would load without trouble; here the caller decides that it should
    // not be used.
    writeText(dir / "prefs.json", "{\"IsFirstOpen\": \"1\", \"FontId\": 4}");
    JsonFilePreferenceStore store(dir.str(), log, clock);
    store.keepCopyAside("a test");
    // Memory is emptied together with the move, so a later save cannot bring the old values back.
    EXPECT_TRUE(store.entries().empty());
    EXPECT_EQ(readText(dir / kAside), "{\"IsFirstOpen\": \"1\", \"FontId\": 4}");
    EXPECT_FALSE(fs::exists(dir / "prefs.json"));
    EXPECT_EQ(errorsMentioning(log, "a test"), 1u);
    store.keepCopyAside("nothing to keep");  // no file: nothing happens
    EXPECT_EQ(corruptFiles(dir).size(), 1u);
}

}  // namespace
}  // namespace grove
