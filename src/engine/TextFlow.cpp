#include "engine/TextFlow.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace grove {

namespace {

// Next code point of UTF-8 text; a broken byte counts as one character.
char32_t next(std::string_view s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
    if (i + len > s.size()) len = 1;
    char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += len;
    return cp;
}

bool wide(char32_t c) { return c >= 0x2E80 && !(c >= 0xFF61 && c <= 0xFFDC); }

// Advance in ems, on the generous side of the caption font's.
float advance(char32_t c) {
    if (c == ' ') return 0.30f;
    if (wide(c)) return 1.0f;
    if (c < 0x80) {
        if (c == 'i' || c == 'j' || c == 'l' || c == '.' || c == ',' || c == ':' || c == ';' || c == '\'' ||
            c == '!' || c == '|')
            return 0.30f;
        if (c == 'm' || c == 'w' || c == 'M' || c == 'W') return 0.86f;
        if (c >= 'A' && c <= 'Z') return 0.66f;
        return 0.53f;
    }
    return 0.62f;
}

int linesOfParagraph(std::string_view p, float width) {
    // Greedy breaking into words (a run of narrow characters, or one wide character) and spaces.
    int lines = 1;
    float x = 0;
    size_t i = 0;
    while (i < p.size()) {
        float word = 0;
        size_t j = i;
        char32_t c = next(p, j);
        if (c == ' ') {
            x += advance(c);
            i = j;
            continue;
        }
        if (wide(c)) {
            word = advance(c);
            i = j;
        } else {
            word = advance(c);
            i = j;
            while (i < p.size()) {
                size_t k = i;
                const char32_t d = next(p, k);
                if (d == ' ' || wide(d)) break;
                word += advance(d);
                i = k;
            }
        }
        if (x > 0 && x + word > width) {
            ++lines;
            x = 0;
        }
        // A word longer than the line is broken inside it.
        while (word > width && width > 0) {
            word -= width;
            ++lines;
        }
        x += word;
    }
    return lines;
}

}  // namespace

int wrappedLineCount(std::string_view utf8, float fontSize, float width) {
    if (!(fontSize > 0)) return 1;
    const float em = std::max(1.0f, width / fontSize);
    int lines = 0;
    size_t start = 0;
    while (true) {
        const size_t end = utf8.find('\n', start);
        lines += linesOfParagraph(utf8.substr(start, end == std::string_view::npos ? end : end - start), em);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return std::max(1, lines);
}

float wrappedTextHeight(std::string_view utf8, float fontSize, float width) {
    return std::ceil(wrappedLineCount(utf8, fontSize, width) * CaptionLineHeight * fontSize + 0.1f * fontSize);
}

}  // namespace grove
