// Fuzz target: where wrapped text breaks. The first input byte is the line width (in characters,
// 1 to 64), the rest the text. Each paragraph's lines come in order, inside the paragraph, cut
// with nothing but spaces left out between them, and no line of more than one character is
// wider than the width (a broken byte is a character of its own, as everywhere). The height estimate counts at least one line per
// paragraph.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/TextFlow.hpp"
#include "platform/Utf8.hpp"

namespace {

// One unit per character, as the strict decoder counts them.
float characters(std::string_view s) { return float(grove::utf8::length(s)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const float width = float(data[0] % 64 + 1);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    size_t paragraphs = 0;
    for (size_t start = 0;; ++paragraphs) {
        const size_t stop = text.find('\n', start);
        const std::string_view p = text.substr(start, stop == std::string_view::npos ? stop : stop - start);
        const auto lines = grove::wrapParagraph(p, width, characters);
        if (lines.empty()) std::abort();
        size_t at = 0;
        for (const auto& l : lines) {
            if (l.begin < at || l.end < l.begin || l.end > p.size()) std::abort();
            for (size_t i = at; i < l.begin; ++i)
                if (p[i] != ' ' && p[i] != '\t') std::abort();  // only spaces are dropped
            const std::string_view piece = p.substr(l.begin, l.end - l.begin);
            if (characters(piece) > width && grove::utf8::length(piece) > 1) std::abort();
            at = l.end;
        }
        for (size_t i = at; i < p.size(); ++i)
            if (p[i] != ' ' && p[i] != '\t') std::abort();
        if (stop == std::string_view::npos) break;
        start = stop + 1;
    }
    const int count = grove::wrappedLineCount(text, 10.0f, width * 10.0f);
    if (count < int(paragraphs + 1)) std::abort();
    if (!(grove::wrappedTextHeight(text, 10.0f, width * 10.0f) >= 12.0f)) std::abort();
    return 0;
}
