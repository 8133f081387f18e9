#pragma once
// The word lookup and the display language. Captions live in the text resource "Language", one
// line per word: id|English|Chinese; the shipped table is also compiled in. The display language is ModelManager.DisplayLanguage:
// exactly "Chinese" selects Chinese, anything else English. On the first start the language is
// chosen from the device's; every start then saves all settings.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Component.hpp"
#include "settings/StartPriority.hpp"

namespace grove {

class DataManager;
class Log;
class ModelManager;

// A word table as read from its text: for each id text, the English and Chinese words of its
// first line (an empty Chinese word where the line has none).
class WordTable {
public:
    // The most characters a word keeps: far more than any caption, little enough to draw.
    static constexpr size_t MaxWordChars = 300;

    struct Words {
        std::string english, chinese;
        bool hasChinese = false;
    };
    // Blank lines match nothing; a word past the bound is cut there, with a log line. A line
    // without an English word is logged and left out, one without a Chinese word logged.
    static WordTable read(std::string_view text, Log& log, const std::string& source);
    const Words* find(const std::string& id) const;
    size_t size() const { return words_.size(); }

private:
    std::unordered_map<std::string, Words> words_;
};

// The text of the shipped word table, compiled in (generated from it in the build): what the
// captions fall back on when the table is missing or lacks a word.
std::string_view builtinWordTable();

class LanguageManager : public Component {
public:
    ModelManager* modelManager = nullptr;
    DataManager* dataManager = nullptr;
    std::string systemLanguage;

    // The text for the current display language. A line without its Chinese word gives its
    // English one; a word that the table lacks, or a table that is missing altogether, gives
    // the built-in word; "333" only for an id that neither has.
    std::string ShowWord(int id);
    void SetLanguage();
    std::string GetSystemLanguageText();

    int startPriority() const override { return StartPriority::Language; }
    void start() override { SetLanguage(); }

private:
    // The resource cannot change while the app runs, so it is read and cut once; nullptr when
    // it is missing.
    const WordTable* table();
    static const WordTable& builtin(Log& log);
    bool tableRead_ = false;
    std::optional<WordTable> table_;
};

}  // namespace grove
