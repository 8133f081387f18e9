#include "language/LanguageManager.hpp"

#include <stdexcept>

#include "engine/Scene.hpp"
#include "settings/DataManager.hpp"
#include "settings/ModelManager.hpp"

namespace grove {

namespace {

std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> out;
    size_t from = 0;
    for (;;) {
        const size_t at = text.find(sep, from);
        if (at == std::string::npos) {
            out.push_back(text.substr(from));
            return out;
        }
        out.push_back(text.substr(from, at - from));
        from = at + 1;
    }
}

}  // namespace

const std::unordered_map<std::string, std::vector<std::string>>& LanguageManager::table() {
    if (table_) return *table_;
    std::optional<std::string> text = services().text ? services().text->load("Language") : std::nullopt;
    if (!text) throw std::runtime_error("the word table \"Language\" cannot be read");
    std::unordered_map<std::string, std::vector<std::string>> t;
    // Lines end at line feeds only; a carriage return stays on the line's last field.
    for (const std::string& line : split(*text, '\n')) {
        std::vector<std::string> fields = split(line, '|');
        // The first line of an id wins; emplace keeps an id already there.
        t.emplace(fields[0], std::move(fields));
    }
    table_ = std::move(t);
    return *table_;
}

std::string LanguageManager::ShowWord(int id) {
    const auto& t = table();
    const auto found = t.find(std::to_string(id));
    if (found == t.end()) return "333";
    modelManager = scene()->findComponent<ModelManager>("ModelManager");
    if (!modelManager) throw std::runtime_error("LanguageManager: no settings record (object \"ModelManager\")");
    const size_t field = modelManager->DisplayLanguage == "Chinese" ? 2 : 1;
    const std::vector<std::string>& fields = found->second;
    if (fields.size() <= field)
        throw std::runtime_error("word " + std::to_string(id) + " has no " + (field == 2 ? "Chinese" : "English") +
                                 " text in the word table");
    return fields[field];
}

void LanguageManager::SetLanguage() {
    modelManager = scene()->findComponent<ModelManager>("ModelManager");
    dataManager = scene()->findComponent<DataManager>("DataManager");
    if (!modelManager || !dataManager)
        throw std::runtime_error("LanguageManager: no settings record or store (\"ModelManager\", \"DataManager\")");
    systemLanguage = GetSystemLanguageText();
    if (modelManager->DisplayLanguage.empty()) modelManager->DisplayLanguage = systemLanguage == "Chinese" ? "Chinese" : "English";
    dataManager->SetData();
}

std::string LanguageManager::GetSystemLanguageText() {
    return services().device ? services().device->languageName() : std::string();
}

}  // namespace grove
