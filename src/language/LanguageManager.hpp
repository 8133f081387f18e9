#pragma once
// The word lookup and the display language. Captions live in the text resource "Language", one
// line per word: id|English|Chinese. The display language is ModelManager.DisplayLanguage:
// exactly "Chinese" selects Chinese, anything else English. On the first start the language is
// chosen from the device's; every start then saves all settings.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Component.hpp"
#include "settings/StartPriority.hpp"

namespace grove {

class DataManager;
class ModelManager;

class LanguageManager : public Component {
public:
    ModelManager* modelManager = nullptr;
    DataManager* dataManager = nullptr;
    std::string systemLanguage;

    // The text for the current display language, or "333" when no line has the id. Throws when
    // the word table is missing or the matched line lacks the language's field.
    std::string ShowWord(int id);
    void SetLanguage();
    std::string GetSystemLanguageText();

    int startPriority() const override { return StartPriority::Language; }
    void start() override { SetLanguage(); }

private:
    // The word table as cut from the resource: for each id text, the fields of its first line.
    // The resource cannot change while the app runs, so it is read and cut once.
    const std::unordered_map<std::string, std::vector<std::string>>& table();
    std::optional<std::unordered_map<std::string, std::vector<std::string>>> table_;
};

}  // namespace grove
