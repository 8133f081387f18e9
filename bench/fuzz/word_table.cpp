// Fuzz target: the word table as the word lookup cuts it. The input is the "Language" resource;
// every id that a line of it starts with, and a few that none does, are looked up in both
// languages. A lookup answers or is refused with a runtime error (a line without the
// language's field); an id that no line holds reads "333", and an answer is one field of the
// table, so it never holds a line feed or a field separator.
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Headless.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "platform/Services.hpp"
#include "language/LanguageManager.hpp"
#include "settings/ModelManager.hpp"

namespace {

// The ids of the table's lines, as the lookup would be asked for them.
std::set<int> lineIds(std::string_view text, std::set<std::string>& firstFields) {
    std::set<int> ids;
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        const std::string_view first = line.substr(0, line.find('|'));
        firstFields.insert(std::string(first));
        int id = 0;
        const auto r = std::from_chars(first.data(), first.data() + first.size(), id);
        if (r.ec == std::errc() && ids.size() < 64) ids.insert(id);
        start = end + 1;
    }
    return ids;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static grove::fuzz::MemoryText text;
    static grove::fuzz::ShortLog log;
    static grove::Services services{nullptr, nullptr, &text, nullptr, nullptr, nullptr, &log, nullptr, nullptr, nullptr};
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    text.texts["Language"] = std::string(input);
    log.clear();

    std::set<std::string> firstFields;
    std::set<int> ids = lineIds(input, firstFields);
    for (int id : {0, -1, 10001, 20001, 140003, 2147483647}) ids.insert(id);

    grove::Scene scene("words", services);
    auto* model = scene.root()->createChild("ModelManager")->add<grove::ModelManager>();
    auto* words = scene.root()->createChild("LanguageManager")->add<grove::LanguageManager>();
    for (const char* language : {"English", "Chinese"}) {
        model->DisplayLanguage = language;
        for (int id : ids) {
            std::string word;
            try {
                word = words->ShowWord(id);
            } catch (const std::runtime_error&) {
                if (!firstFields.count(std::to_string(id))) std::abort();  // only a line that is there lacks a field
                continue;
            }
            if (!firstFields.count(std::to_string(id))) {
                if (word != "333") std::abort();
                continue;
            }
            if (word.find('\n') != std::string::npos || word.find('|') != std::string::npos) std::abort();
            if (input.find(word) == std::string_view::npos) std::abort();
        }
    }
    return 0;
}
