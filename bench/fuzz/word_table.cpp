// Fuzz target: the word table as the word lookup reads it. The input is the "Language" resource;
// every id that a line of it starts with, a few of the built-in table's and a few that no table
// holds are looked up in both languages, and each answer is checked against a plain reading of
// the two tables written here from what the lookup promises:
// - a byte-order mark at the start is skipped; lines end at LF, CR LF or a lone CR;
// - a blank line matches nothing, a line without an English field is left out (and logged);
// - the first remaining line of an id wins; its words are cut to MaxWordChars characters, and
//   each cut, and a missing Chinese field, is logged with the line's number;
// - a line without the Chinese field answers in English in both languages;
// - an id that the resource lacks answers from the built-in table, "333" when that lacks it too.
// Nothing is refused: with a settings record in the scene a lookup always answers.
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Headless.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "language/LanguageManager.hpp"
#include "platform/Services.hpp"
#include "platform/Utf8.hpp"
#include "settings/ModelManager.hpp"

namespace {

using grove::WordTable;

struct Entry {
    std::string english, chinese;
    bool hasChinese = false;
};

struct Reading {
    std::map<std::string, Entry, std::less<>> words;
    std::vector<std::string> mustLog;  // fragments of the log lines the reading calls for
    std::set<int> ids;                 // ids as the lookup would be asked for them
};

Reading readTable(std::string_view text, const std::string& source) {
    Reading r;
    size_t number = 0;
    std::vector<std::string_view> fields;
    const auto where = [&] { return source + " line " + std::to_string(number); };
    for (std::string_view line : grove::fuzz::linesOf(text)) {
        ++number;
        if (line.find_first_not_of(" \t\f\v") == std::string_view::npos) continue;
        fields.clear();
        for (size_t from = 0;;) {
            const size_t bar = line.find('|', from);
            fields.push_back(line.substr(from, bar == std::string_view::npos ? std::string_view::npos : bar - from));
            if (bar == std::string_view::npos) break;
            from = bar + 1;
        }
        if (fields.size() < 2) {
            r.mustLog.push_back(where() + " has no English word");
            continue;
        }
        int id = 0;
        const auto parsed = std::from_chars(fields[0].data(), fields[0].data() + fields[0].size(), id);
        if (parsed.ec == std::errc() && r.ids.size() < 64) r.ids.insert(id);
        // Ids are compared as text, cut as the reader cuts them (longer than any number's text).
        const std::string_view key = grove::utf8::cut(fields[0], 24);
        if (r.words.find(key) != r.words.end()) continue;
        Entry e;
        e.english = std::string(grove::utf8::cut(fields[1], WordTable::MaxWordChars));
        if (e.english.size() < fields[1].size()) r.mustLog.push_back(where() + ", English word is longer than");
        e.hasChinese = fields.size() > 2;
        if (e.hasChinese) {
            e.chinese = std::string(grove::utf8::cut(fields[2], WordTable::MaxWordChars));
            if (e.chinese.size() < fields[2].size()) r.mustLog.push_back(where() + ", Chinese word is longer than");
        } else {
            r.mustLog.push_back(where() + " has no Chinese word");
        }
        r.words.emplace(std::string(key), std::move(e));
    }
    return r;
}

const Reading& builtinReading() {
    static const Reading r = readTable(grove::builtinWordTable(), "built-in word table");
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static grove::fuzz::MemoryText text;
    static grove::fuzz::ShortLog log;
    static grove::Services services{nullptr, nullptr, &text, nullptr, nullptr, nullptr, &log, nullptr};
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    text.texts["Language"] = std::string(input);
    log.clear();

    const Reading table = readTable(input, "word table");
    const Reading& builtin = builtinReading();
    if (builtin.words.size() < 100) std::abort();  // the shipped table is compiled in
    std::set<int> ids = table.ids;
    for (int id : {0, -1, 10000, 10001, 20001, 140003, 140005, 12345, 2147483647}) ids.insert(id);

    grove::Scene scene("words", services);
    auto* model = scene.root()->createChild("ModelManager")->add<grove::ModelManager>();
    auto* words = scene.root()->createChild("LanguageManager")->add<grove::LanguageManager>();
    for (const char* language : {"English", "Chinese", "chinese"}) {
        model->DisplayLanguage = language;
        const bool chinese = model->DisplayLanguage == "Chinese";
        for (int id : ids) {
            const std::string key = std::to_string(id);
            std::string want = "333";
            const Entry* e = nullptr;
            if (const auto it = table.words.find(key); it != table.words.end()) e = &it->second;
            else if (const auto b = builtin.words.find(key); b != builtin.words.end()) e = &b->second;
            if (e) want = chinese && e->hasChinese ? e->chinese : e->english;
            if (words->ShowWord(id) != want) std::abort();
        }
    }
    // Every cut, every line left out and every missing Chinese field is told, by its line, in
    // the order of the lines, and nothing else is an error.
    if (log.errors.size() != table.mustLog.size()) std::abort();
    for (size_t i = 0; i < log.errors.size(); ++i)
        if (log.errors[i].rfind(table.mustLog[i], 0) != 0) std::abort();
    return 0;
}
