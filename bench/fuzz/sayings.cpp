// Fuzz target: the sayings as the aphorism area draws them. The input is the resource of the
// display language (either one, by the input's length); the area draws a few sayings. With
// fewer than two lines nothing changes; otherwise each saying shown is the text before the first
// comma of one of the lines after the first.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "Headless.hpp"
#include "engine/Label.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "platform/Services.hpp"
#include "language/Aphorism.hpp"
#include "platform/headless/SeededRandom.hpp"
#include "settings/ModelManager.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static grove::fuzz::MemoryText text;
    static grove::fuzz::ShortLog log;
    static grove::SeededRandom random{3};
    static grove::Services services{nullptr, nullptr, &text, nullptr, nullptr, nullptr, &log, &random, nullptr, nullptr};
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const bool chinese = size % 2;
    text.texts.clear();
    text.texts[chinese ? "Aphorism_cn" : "Aphorism_en"] = std::string(input);
    log.clear();

    std::set<std::string_view> drawable;
    size_t lines = 0;
    for (size_t start = 0;; ++lines) {
        const size_t end = input.find('\n', start);
        const std::string_view line = input.substr(start, end == std::string_view::npos ? end : end - start);
        if (lines > 0) drawable.insert(line.substr(0, line.find(',')));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }

    grove::Scene scene("sayings", services);
    auto* model = scene.root()->createChild("ModelManager")->add<grove::ModelManager>();
    model->DisplayLanguage = chinese ? "Chinese" : "English";
    grove::Node* area = scene.root()->createChild("Aphorism");
    auto* label = area->add<grove::Label>(std::string("\x01 before"));
    auto* aphorism = area->add<grove::Aphorism>();
    aphorism->aphorism = label;
    for (int i = 0; i < 4; ++i) {
        aphorism->intAphorism();
        if (lines + 1 < 2) {
            if (label->text() != "\x01 before") std::abort();
        } else if (!drawable.count(label->text())) {
            std::abort();
        }
    }
    return 0;
}
