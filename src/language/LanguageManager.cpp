/*
 * Parses word tables and answers caption lookups by id. ShowWord tries the loaded resource first
 * and the built-in table second, and picks the language from the settings record on each call, so
 * captions already set change only when they are set again. Both tables are parsed at most once,
 * on first need. SetLanguage settles the display language at start and saves.
 */
#include "language/LanguageManager.hpp"

#include <stdexcept>
#include <vector>

#include "engine/Scene.hpp"
#include "language/ResourceText.hpp"
#include "platform/SafeText.hpp"
#include "platform/Utf8.hpp"
#include "settings/DataManager.hpp"
#include "settings/ModelManager.hpp"

namespace grove {

namespace {

constexpr const char* BuiltinSource = "built-in word table";

// Splits at each bar and keeps empty fields: "7|Tree|" gives "7", "Tree" and "". The views point
// into the caller's text.
std::vector<std::string_view> fieldsOf(std::string_view line) {
    std::vector<std::string_view> out;
    for (size_t from = 0;;) {
        const size_t at = line.find('|', from);
        out.push_back(line.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return out;
        from = at + 1;
    }
}

}  // namespace

// Words are copied into the table, so it may outlive the text it was read from.
WordTable WordTable::read(std::string_view text, Log& log, const std::string& source) {
    WordTable t;
    size_t number = 0;
    for (std::string_view line : resourceLines(text)) {
        // Blank lines count too, so logged numbers match the lines of the resource.
        ++number;
        if (isBlankLine(line)) continue;
        const std::vector<std::string_view> f = fieldsOf(line);
        const std::string where = source + " line " + std::to_string(number);
        if (f.size() < 2) {
            log.error(where + " has no English word: " + safeText(line, 40));
            continue;
        }
        // The first line of an id wins. No id text is longer than 11 characters, so a cut id
        // still matches nothing.
        const std::string id(utf8::cut(f[0], 24));
        // Comes before the words are cut, so a repeated id logs nothing about its words. A line
        // rejected above for lacking an English word has not claimed its id, and a later line can
        // still supply it.
        if (t.words_.count(id)) continue;
        Words w;
        w.english = boundedText(f[1], MaxWordChars, log, where + ", English word");
        // Tells whether the field exists, not whether it has text: "7|Tree|" counts as having a
        // Chinese word, and that word is empty.
        w.hasChinese = f.size() > 2;
        if (w.hasChinese)
            w.chinese = boundedText(f[2], MaxWordChars, log, where + ", Chinese word");
        else if (source != BuiltinSource)
            log.error(where + " has no Chinese word; the English word stands in");
        t.words_.emplace(id, std::move(w));
    }
    return t;
}

// Matches the exact text, so "010014" or " 10014" in a table is not found for id 10014. The
// pointer is good only while the table lives.
const WordTable::Words* WordTable::find(const std::string& id) const {
    const auto it = words_.find(id);
    return it == words_.end() ? nullptr : &it->second;
}

const WordTable& LanguageManager::builtin(Log& log) {
    // Parsed at the first fallback and then shared by every instance.
    static const WordTable words = WordTable::read(builtinWordTable(), log, BuiltinSource);
    return words;
}

const WordTable* LanguageManager::table() {
    if (!tableRead_) {
        // Set before the load, so a missing resource is tried and logged once rather than at every
        // caption.
        tableRead_ = true;
        std::optional<std::string> text = services().text ? services().text->load("Language") : std::nullopt;
        if (text)
            table_ = WordTable::read(*text, *services().log, "word table");
        else
            services().log->error("the word table \"Language\" cannot be read; captions are the built-in words");
    }
    return table_ ? &*table_ : nullptr;
}

std::string LanguageManager::ShowWord(int id) {
    const std::string key = std::to_string(id);
    if (!modelManager) modelManager = scene()->findComponent<ModelManager>("ModelManager");
    if (!modelManager) throw std::runtime_error("LanguageManager: no settings record (object \"ModelManager\")");
    const bool chinese = modelManager->DisplayLanguage == "Chinese";
    // A line without its Chinese word shows its English one.
    const auto inLanguage = [&](const WordTable::Words& w) { return chinese && w.hasChinese ? w.chinese : w.english; };
    if (const WordTable* t = table())
        if (const WordTable::Words* w = t->find(key)) return inLanguage(*w);
    if (const WordTable::Words* w = builtin(*services().log).find(key)) return inLanguage(*w);
    return "333";
}

void LanguageManager::SetLanguage() {
    if (!modelManager) modelManager = scene()->findComponent<ModelManager>("ModelManager");
    if (!dataManager) dataManager = scene()->findComponent<DataManager>("DataManager");
    if (!modelManager || !dataManager)
        throw std::runtime_error("LanguageManager: no settings record or store (\"ModelManager\", \"DataManager\")");
    systemLanguage = GetSystemLanguageText();
    // Fills only an empty setting, so a language already chosen stays. A device that reports
    // anything but "Chinese", or no device at all, gives "English".
    if (modelManager->DisplayLanguage.empty()) modelManager->DisplayLanguage = systemLanguage == "Chinese" ? "Chinese" : "English";
    dataManager->SetData();
}

std::string LanguageManager::GetSystemLanguageText() {
    return services().device ? services().device->languageName() : std::string();
}

}  // namespace grove
