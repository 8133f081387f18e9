#include "platform/posix/JsonFilePreferenceStore.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/TempDir.hpp"
#include "platform/headless/RecordingLog.hpp"

namespace grove {
namespace {

using testing::hasShape;
using testing::readText;
using testing::TempDir;
using testing::writeText;
namespace fs = std::filesystem;

std::vector<std::string> corruptFiles(const TempDir& dir) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir.str())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("prefs.json.corrupt-", 0) == 0) found.push_back(name);
    }
    std::sort(found.begin(), found.end());
    return found;
}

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
        JsonFilePreferenceStore store(folder, log);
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
    JsonFilePreferenceStore again(folder, log);
    EXPECT_EQ(again.getInt("FontId"), 5);
    EXPECT_EQ(again.getInt("Low"), INT_MIN);
    EXPECT_EQ(again.getInt("High"), INT_MAX);
    EXPECT_EQ(again.getString("DisplayLanguage"), "Chinese");
    EXPECT_EQ(again.getString("Quote"), "say \"中文\"\n\\ ok");
    EXPECT_TRUE(again.hasKey("Empty"));
    EXPECT_EQ(again.getString("Empty"), "");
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
    EXPECT_EQ(JsonFilePreferenceStore(folder, log).getString("Broken"), "a\xEF\xBF\xBD");
    EXPECT_EQ(log.errors().size(), 1u);
}

TEST(JsonFilePreferenceStore, UnusableFileIsKeptAsideAndTheStoreStartsEmpty) {
    const char* contents[] = {"{\"FontId\": 3,", "", "[1, 2]", "\"FontId\"", "\xff\xfe{}", "{\"A\": \"\xc3\x28\"}"};
    for (const char* content : contents) {
        SCOPED_TRACE(content);
        TempDir dir;
        writeText(dir / "prefs.json", content);
        RecordingLog log;
        JsonFilePreferenceStore store(dir.str(), log);
        EXPECT_TRUE(store.entries().empty());
        EXPECT_EQ(store.getInt("FontId"), 0);

        const auto aside = corruptFiles(dir);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(hasShape(aside[0], "prefs.json.corrupt-########-######")) << aside[0];
        EXPECT_EQ(readText(dir / aside[0]), content);
        EXPECT_FALSE(fs::exists(dir / "prefs.json"));
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_NE(log.errors()[0].find(dir / "prefs.json"), std::string::npos) << log.errors()[0];
        EXPECT_NE(log.errors()[0].find(dir / aside[0]), std::string::npos) << log.errors()[0];

        // The next write starts a fresh file and leaves the kept copy alone.
        store.setInt("FontId", 4);
        EXPECT_EQ(readText(dir / aside[0]), content);
        EXPECT_EQ(JsonFilePreferenceStore(dir.str(), log).getInt("FontId"), 4);
    }
}

TEST(JsonFilePreferenceStore, SecondCorruptFileDoesNotReplaceTheFirstKeptCopy) {
    TempDir dir;
    RecordingLog log;
    writeText(dir / "prefs.json", "first broken");
    JsonFilePreferenceStore first(dir.str(), log);
    writeText(dir / "prefs.json", "second broken");
    JsonFilePreferenceStore second(dir.str(), log);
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
    JsonFilePreferenceStore store(dir.str(), log);
    ASSERT_TRUE(log.errors().empty());

    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(store.getInt("Text"), 0);
        EXPECT_EQ(store.getInt("Float"), 0);
        EXPECT_EQ(store.getInt("Bool"), 0);
        EXPECT_EQ(store.getInt("Null"), 0);
        EXPECT_EQ(store.getString("Array"), "");
        EXPECT_EQ(store.getInt("Object"), 0);
        EXPECT_EQ(store.getString("Int"), "");
        EXPECT_EQ(store.getInt("Int"), 7);
        EXPECT_EQ(store.getInt("Big"), INT_MAX);
        EXPECT_EQ(store.getInt("Small"), INT_MIN);
        EXPECT_EQ(store.getInt("Huge"), INT_MAX);
    }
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
    EXPECT_EQ(json["Big"], 99999999999LL);
    EXPECT_EQ(json["Huge"].get<unsigned long long>(), 18446744073709551615ULL);
    EXPECT_EQ(json["Text"], 3);
}

TEST(JsonFilePreferenceStore, FailedWriteThrowsKeepsTheOldFileAndTheNewValueInMemory) {
    TempDir dir;
    RecordingLog log;
    JsonFilePreferenceStore store(dir.str(), log);
    store.setInt("FontId", 1);
    store.setString("DisplayLanguage", "English");
    const std::string before = readText(dir / "prefs.json");

    // A folder in the temp file's place makes the write fail even for root.
    ASSERT_EQ(mkdir((dir / "prefs.json.tmp").c_str(), 0700), 0);
    try {
        store.setInt("FontId", 2);
        FAIL() << "setInt should throw";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("prefs.json.tmp"), std::string::npos) << e.what();
    }
    EXPECT_THROW(store.setString("DisplayLanguage", "Chinese"), std::runtime_error);

    EXPECT_EQ(store.getInt("FontId"), 2);
    EXPECT_EQ(store.getString("DisplayLanguage"), "Chinese");
    EXPECT_EQ(readText(dir / "prefs.json"), before);
    EXPECT_TRUE(fs::is_directory(dir / "prefs.json.tmp"));
    JsonFilePreferenceStore reopened(dir.str(), log);
    EXPECT_EQ(reopened.getInt("FontId"), 1);
    EXPECT_EQ(reopened.getString("DisplayLanguage"), "English");

    // Once the obstacle is gone the next write saves everything held in memory.
    fs::remove(dir / "prefs.json.tmp");
    store.setInt("Other", 9);
    JsonFilePreferenceStore recovered(dir.str(), log);
    EXPECT_EQ(recovered.getInt("FontId"), 2);
    EXPECT_EQ(recovered.getString("DisplayLanguage"), "Chinese");
}

TEST(JsonFilePreferenceStore, BatchWritesOnceAtTheEndAndReportsFailureThere) {
    TempDir dir;
    RecordingLog log;
    JsonFilePreferenceStore store(dir.str(), log);
    store.setInt("A", 1);
    const std::string before = readText(dir / "prefs.json");
    {
        PreferenceBatch batch(store);
        store.setInt("A", 2);
        store.setString("B", "two");
        EXPECT_EQ(readText(dir / "prefs.json"), before) << "nothing reaches the disk inside a batch";
        batch.commit();
    }
    JsonFilePreferenceStore reopened(dir.str(), log);
    EXPECT_EQ(reopened.getInt("A"), 2);
    EXPECT_EQ(reopened.getString("B"), "two");

    ASSERT_EQ(mkdir((dir / "prefs.json.tmp").c_str(), 0700), 0);
    PreferenceBatch failing(store);
    store.setInt("A", 3);
    EXPECT_THROW(failing.commit(), std::runtime_error);
    EXPECT_EQ(store.getInt("A"), 3);
    EXPECT_EQ(JsonFilePreferenceStore(dir.str(), log).getInt("A"), 2);
}

}  // namespace
}  // namespace grove
