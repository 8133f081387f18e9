#include "language/Aphorism.hpp"

#include <string_view>
#include <vector>

#include "appearance/OptionSwitch.hpp"
#include "engine/Label.hpp"
#include "engine/Scene.hpp"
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
    modelManager = bindTo<ModelManager>(*this, "ModelManager", "Aphorism");
    const char* name = modelManager->DisplayLanguage == "Chinese" ? "Aphorism_cn" : "Aphorism_en";
    const auto text = services().text->load(name);
    if (!text) return;
    std::vector<std::string_view> lines;
    std::string_view all(*text);
    for (size_t start = 0;;) {
        const size_t end = all.find('\n', start);
        lines.push_back(all.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    if (lines.size() < 2) return;
    const int n = services().random->range(1, int(lines.size()));
    const std::string_view line = lines[size_t(n)];
    if (aphorism) aphorism->setText(std::string(line.substr(0, line.find(','))));
}

}  // namespace grove
