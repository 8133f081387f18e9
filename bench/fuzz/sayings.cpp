// Fuzz target: the sayings as the aphorism area draws them. The input is the resource of the
// display language (either one, by the input's length); the area draws a few sayings, with draws
// that pick the first saying, the last, one between and the second. What it shows is checked
// against a plain reading of the resource written here from what the area promises:
// - a byte-order mark at the start is skipped; lines end at LF, CR LF or a lone CR;
// - the first line is never drawn; a line's saying is its text before the first comma, and a
//   blank saying is none;
// - with no saying nothing changes; otherwise the saying drawn shows, cut to MaxSayingChars
//   characters, and a cut is logged.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "Headless.hpp"
#include "engine/Label.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "language/Aphorism.hpp"
#include "platform/Random.hpp"
#include "platform/Services.hpp"
#include "platform/Utf8.hpp"
#include "settings/ModelManager.hpp"

namespace {

// Draws that reach both ends of every range: the first, the last, the middle, the second.
class EndsRandom : public grove::Random {
public:
    int calls = 0;
    int range(int lo, int hi) override {
        if (hi <= lo) return lo;
        const int picks[] = {lo, hi - 1, lo + (hi - lo) / 2, lo + 1 < hi ? lo + 1 : lo};
        return picks[calls++ % 4];
    }
    float value() override { return 0; }
};

std::vector<std::string_view> sayingsOf(std::string_view text) {
    const std::vector<std::string_view> lines = grove::fuzz::linesOf(text);
    std::vector<std::string_view> sayings;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string_view s = lines[i].substr(0, lines[i].find(','));
        if (s.find_first_not_of(" \t\f\v") != std::string_view::npos) sayings.push_back(s);
    }
    return sayings;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static grove::fuzz::MemoryText text;
    static grove::fuzz::ShortLog log;
    static EndsRandom random;
    static grove::Services services{nullptr, nullptr, &text, nullptr, nullptr, nullptr, &log, &random};
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const bool chinese = size % 2;
    const std::string resource = chinese ? "Aphorism_cn" : "Aphorism_en";
    text.texts.clear();
    text.texts[resource] = std::string(input);
    log.clear();
    random.calls = 0;

    const std::vector<std::string_view> sayings = sayingsOf(input);

    grove::Scene scene("sayings", services);
    auto* model = scene.root()->createChild("ModelManager")->add<grove::ModelManager>();
    model->DisplayLanguage = chinese ? "Chinese" : "English";
    grove::Node* area = scene.root()->createChild("Aphorism");
    auto* label = area->add<grove::Label>(std::string("\x01 before"));
    auto* aphorism = area->add<grove::Aphorism>();
    aphorism->aphorism = label;
    const size_t n = sayings.size();
    const size_t picks[] = {0, n - 1, n / 2, n > 1 ? size_t(1) : size_t(0)};
    for (size_t draw = 0; draw < 4; ++draw) {
        log.clear();
        aphorism->intAphorism();
        if (n == 0) {
            if (label->text() != "\x01 before") std::abort();
            continue;
        }
        const std::string_view saying = sayings[picks[draw]];
        const std::string_view shown = grove::utf8::cut(saying, grove::Aphorism::MaxSayingChars);
        if (label->text() != shown) std::abort();
        const bool cut = shown.size() < saying.size();
        bool logged = false;
        for (const std::string& line : log.errors)
            logged = logged || line.rfind("a saying of " + resource + " is longer than", 0) == 0;
        if (logged != cut || log.errors.size() != (cut ? 1u : 0u)) std::abort();
    }
    return 0;
}
