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
bool space(char32_t c) { return c == ' ' || c == '\t'; }

// Punctuation that may not start a line.
bool closing(char32_t c) {
    static constexpr std::u32string_view set = U"，。！？、；：）」』》〉】〕〗”’…‥·・％～ー々,.!?;:)]}%";
    return set.find(c) != std::u32string_view::npos;
}
// Punctuation that may not end a line.
bool opening(char32_t c) {
    static constexpr std::u32string_view set = U"（「『《〈【〔〖“‘([{";
    return set.find(c) != std::u32string_view::npos;
}

// Advance in ems, a little over the caption font's: its printable ASCII from ' ' to '~', then
// CJK at one em and other characters at a generous average.
constexpr float kAscii[95] = {
    0.265f, 0.275f, 0.408f, 0.663f, 0.561f, 0.847f, 0.714f, 0.235f, 0.306f, 0.306f, 0.561f, 0.561f,
    0.255f, 0.326f, 0.275f, 0.377f, 0.561f, 0.561f, 0.561f, 0.561f, 0.561f, 0.561f, 0.561f, 0.561f,
    0.561f, 0.561f, 0.275f, 0.275f, 0.561f, 0.561f, 0.561f, 0.439f, 0.887f, 0.622f, 0.632f, 0.612f,
    0.694f, 0.541f, 0.500f, 0.704f, 0.714f, 0.347f, 0.275f, 0.592f, 0.500f, 0.887f, 0.745f, 0.755f,
    0.592f, 0.755f, 0.602f, 0.530f, 0.530f, 0.714f, 0.581f, 0.898f, 0.561f, 0.541f, 0.551f, 0.306f,
    0.377f, 0.306f, 0.541f, 0.418f, 0.592f, 0.541f, 0.602f, 0.469f, 0.602f, 0.551f, 0.337f, 0.530f,
    0.602f, 0.265f, 0.265f, 0.510f, 0.265f, 0.918f, 0.602f, 0.592f, 0.602f, 0.602f, 0.408f, 0.459f,
    0.347f, 0.602f, 0.490f, 0.765f, 0.510f, 0.500f, 0.449f, 0.357f, 0.561f, 0.357f, 0.561f
};

float advance(char32_t c) {
    if (c == '\t') return kAscii[0];
    if (c >= 0x20 && c < 0x7F) return kAscii[c - 0x20];
    if (wide(c)) return 1.0f;
    return 0.62f;
}

float estimateWidth(std::string_view s) {
    float w = 0;
    for (size_t i = 0; i < s.size();) w += advance(next(s, i));
    return w;
}

size_t trimEnd(std::string_view p, size_t begin, size_t end) {
    while (end > begin && (p[end - 1] == ' ' || p[end - 1] == '\t')) --end;
    return end;
}

}  // namespace

std::vector<TextLine> wrapParagraph(std::string_view p, float width,
                                    const std::function<float(std::string_view)>& measure) {
    // The places a line may start: after spaces, and before or after a CJK character unless
    // punctuation holds the two characters together.
    std::vector<size_t> starts{0};
    char32_t prev = 0;
    for (size_t i = 0; i < p.size();) {
        const size_t at = i;
        const char32_t c = next(p, i);
        if (at > 0 && !space(c)) {
            const bool afterSpace = space(prev);
            const bool cjk = (wide(c) || wide(prev)) && !closing(c) && !opening(prev);
            if (afterSpace || cjk) starts.push_back(at);
        }
        prev = c;
    }
    starts.push_back(p.size());

    std::vector<TextLine> lines;
    auto fits = [&](size_t b, size_t e) { return measure(p.substr(b, trimEnd(p, b, e) - b)) <= width; };
    size_t lineBegin = 0;
    size_t lineEnd = 0;  // end of the last piece on the line; == lineBegin while it is empty
    for (size_t k = 1; k < starts.size(); ++k) {
        const size_t pieceBegin = starts[k - 1], pieceEnd = starts[k];
        if (lineEnd > lineBegin && !fits(lineBegin, pieceEnd)) {
            lines.push_back({lineBegin, trimEnd(p, lineBegin, lineEnd)});
            lineBegin = lineEnd = pieceBegin;
        }
        if (lineEnd == lineBegin && !fits(lineBegin, pieceEnd)) {
            // A piece wider than the line: as many characters as fit on each line, at least one.
            size_t b = pieceBegin;
            while (b < pieceEnd && !fits(b, pieceEnd)) {
                size_t e = b;
                next(p, e);
                for (size_t t = e; t < pieceEnd;) {
                    next(p, t);
                    if (!fits(b, t)) break;
                    e = t;
                }
                lines.push_back({b, e});
                b = e;
            }
            lineBegin = b;
        }
        lineEnd = pieceEnd;
    }
    if (lineEnd > lineBegin || lines.empty()) lines.push_back({lineBegin, trimEnd(p, lineBegin, lineEnd)});
    return lines;
}

int wrappedLineCount(std::string_view utf8, float fontSize, float width) {
    if (!(fontSize > 0)) return 1;
    const float em = std::max(1.0f, width / fontSize);
    int lines = 0;
    size_t start = 0;
    while (true) {
        const size_t end = utf8.find('\n', start);
        const std::string_view para = utf8.substr(start, end == std::string_view::npos ? end : end - start);
        lines += int(wrapParagraph(para, em, estimateWidth).size());
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return std::max(1, lines);
}

float wrappedTextHeight(std::string_view utf8, float fontSize, float width) {
    return std::ceil(wrappedLineCount(utf8, fontSize, width) * CaptionLineHeight * fontSize + 0.1f * fontSize);
}

}  // namespace grove
