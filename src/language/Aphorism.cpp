/*
 * Counts down by frame time and, when the timer runs out, loads the sayings for the current
 * language and shows a random one. The text is loaded afresh for each draw, so a changed display
 * language takes effect at the next one.
 */
#include "language/Aphorism.hpp"

#include <string_view>
#include <vector>

#include "engine/BindTo.hpp"
#include "engine/Label.hpp"
#include "engine/Scene.hpp"
#include "language/ResourceText.hpp"
#include "settings/ModelManager.hpp"

namespace grove {

void Aphorism::update() {
    timer -= scene()->deltaTime();
    if (timer <= 0) {
        intAphorism();
        timer = 60;
    }
}

void Aphorism::intAphorism() {
    if (!modelManager) modelManager = bindTo<ModelManager>(*this, "ModelManager", "Aphorism");
    const char* name = modelManager->DisplayLanguage == "Chinese" ? "Aphorism_cn" : "Aphorism_en";
    const auto text = services().text->load(name);
    if (!text) return;
    // Line 0 is never drawn; a line whose saying is blank (an empty last line, say) is no saying.
    const std::vector<std::string_view> lines = resourceLines(*text);
    std::vector<std::string_view> sayings;
    for (size_t i = 1; i < lines.size(); ++i) {
        // Without a comma, find gives npos and substr keeps the whole line.
        const std::string_view saying = lines[i].substr(0, lines[i].find(','));
        if (!isBlankLine(saying)) sayings.push_back(saying);
    }
    if (sayings.empty()) return;
    // The result indexes sayings directly, so the upper bound must be exclusive; the empty list
    // has already returned.
    const int n = services().random->range(0, int(sayings.size()));
    const std::string shown = boundedText(sayings[size_t(n)], MaxSayingChars, *services().log, std::string("a saying of ") + name);
    if (aphorism) aphorism->setText(shown);
}

}  // namespace grove
