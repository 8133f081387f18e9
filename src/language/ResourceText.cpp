/*
 * Splits a resource into lines and bounds the length of its texts. Lines are views into the
 * caller's buffer, which must outlive them; boundedText returns its own copy.
 */
#include "language/ResourceText.hpp"

#include "platform/Log.hpp"
#include "platform/SafeText.hpp"
#include "platform/Utf8.hpp"

namespace grove {

// The result has at least one line, and a final line end adds an empty one: "a\r\nb\n" gives "a",
// "b" and "".
std::vector<std::string_view> resourceLines(std::string_view text) {
    constexpr std::string_view Bom = "\xEF\xBB\xBF";
    if (text.substr(0, Bom.size()) == Bom) text.remove_prefix(Bom.size());
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
        // Takes CR LF as one end; otherwise each such pair would add an empty line and shift the
        // line numbers.
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
}

bool isBlankLine(std::string_view line) { return line.find_first_not_of(" \t\f\v") == std::string_view::npos; }

std::string boundedText(std::string_view text, size_t maxChars, Log& log, const std::string& what) {
    const std::string_view kept = utf8::cut(text, maxChars);
    if (kept.size() < text.size())
        log.error(what + " is longer than " + std::to_string(maxChars) + " characters and is cut there: " +
                  safeText(kept, 40));
    return std::string(kept);
}

}  // namespace grove
