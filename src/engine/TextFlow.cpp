#include "engine/TextFlow.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/Utf8.hpp"

namespace grove {

namespace {

// Next code point of UTF-8 text; a broken byte counts as one character.
char32_t next(std::string_view s, size_t& i) {
    const utf8::Decoded d = utf8::decodeAt(s, i);
    i += d.length;
    return d.cp;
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

// Whether a line may start at `c`, after `prev`: after a space, or between CJK characters
// (or CJK and other text) unless that puts closing punctuation first or opening punctuation last.
bool mayStart(char32_t prev, char32_t c) {
    return !space(c) && (space(prev) || ((wide(c) || wide(prev)) && !closing(c) && !opening(prev)));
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

struct Wrapped {
    std::vector<TextLine> lines;
    bool forced = false;    // some line was cut inside a word: nothing whole fitted
    bool complete = false;  // the lines reach the paragraph's end (not stopped by maxLines)
};

Wrapped wrap(std::string_view p, float width, const std::function<float(std::string_view)>& measure,
             size_t maxLines) {
    // Linear in the text: each line finds how far it reaches by measuring prefixes of doubling
    // length and then halving the gap (so no prefix is measured that is much longer than the
    // line), and then takes the last place a line may start that its ink reaches.
    Wrapped out;
    std::vector<TextLine>& lines = out.lines;
    if (p.empty()) {
        if (maxLines > 0) lines.push_back({0, 0});
        out.complete = true;
        return out;
    }
    std::vector<size_t> ends;  // ends[k]: where the first k + 1 characters of the line end
    size_t begin = 0;
    while (lines.size() < maxLines) {
        ends.clear();
        const auto endOf = [&](size_t count) {  // count >= 1; p.size() when the text is shorter
            while (ends.size() < count) {
                size_t i = ends.empty() ? begin : ends.back();
                if (i >= p.size()) return p.size();
                next(p, i);
                ends.push_back(i);
            }
            return ends[count - 1];
        };
        const auto fits = [&](size_t e) { return measure(p.substr(begin, e - begin)) <= width; };
        size_t fit = 0, over = 0;  // character counts: known to fit, known not to (0: none yet)
        for (size_t count = 1;; count *= 2) {
            const size_t e = endOf(count);
            if (!fits(e)) {
                over = count;
                break;
            }
            fit = count;
            if (e == p.size()) break;
        }
        if (over) {
            while (over - fit > 1) {
                const size_t mid = fit + (over - fit) / 2;
                (fits(endOf(mid)) ? fit : over) = mid;
            }
        }
        const size_t reach = fit ? endOf(fit) : begin;  // the ink reaches this far

        // The last place a line may start whose line before it, spaces left out, ends within
        // reach (and holds something); the paragraph's end is such a place.
        size_t best = 0;
        {
            size_t i = begin;
            char32_t prev = next(p, i);
            while (true) {
                if (i == p.size()) {
                    if (trimEnd(p, begin, i) <= reach && trimEnd(p, begin, i) > begin) best = i;
                    break;
                }
                size_t j = i;
                const char32_t c = next(p, j);
                const bool startsHere = mayStart(prev, c);
                if (startsHere) {
                    const size_t lineEnd = trimEnd(p, begin, i);
                    if (lineEnd > reach) break;
                    if (lineEnd > begin) best = i;
                }
                if (i >= reach && !space(c)) break;
                prev = c;
                i = j;
            }
        }
        if (best) {
            lines.push_back({begin, trimEnd(p, begin, best)});
            if (best == p.size()) {
                out.complete = true;
                break;
            }
            begin = best;
        } else {
            // Nothing fits whole: as many characters as fit, and at least one.
            const size_t cut = std::max(reach, endOf(1));
            lines.push_back({begin, cut});
            out.forced = true;
            if (cut == p.size()) {
                out.complete = true;
                break;
            }
            begin = cut;
        }
    }
    return out;
}

}  // namespace

std::vector<TextLine> wrapParagraph(std::string_view p, float width,
                                    const std::function<float(std::string_view)>& measure, size_t maxLines) {
    return wrap(p, width, measure, maxLines).lines;
}

std::vector<TextLine> wrapBalanced(std::string_view p, float width,
                                   const std::function<float(std::string_view)>& measure, size_t maxLines) {
    Wrapped greedy = wrap(p, width, measure, maxLines);
    const size_t count = greedy.lines.size();
    // One line has nothing to even out; a text cut short by maxLines or broken inside a word is
    // left as the greedy pass broke it (a narrower width would only cut more words).
    if (count < 2 || !greedy.complete || greedy.forced || !(width > 0)) return std::move(greedy.lines);
    // The line count only grows as the width shrinks: halve the range between a width known to
    // keep `count` lines (hi) and one known not to (lo) until it is a small part of the width.
    // Each pass stops after count + 1 lines, so the whole costs a few greedy passes.
    float lo = 0, hi = width;
    std::vector<TextLine> best = std::move(greedy.lines);
    const float tolerance = width / 512;
    while (hi - lo > tolerance) {
        const float mid = lo + (hi - lo) / 2;
        Wrapped w = wrap(p, mid, measure, count + 1);
        if (w.complete && !w.forced && w.lines.size() == count) {
            hi = mid;
            best = std::move(w.lines);
        } else {
            lo = mid;
        }
    }
    // At that width the greedy lines are as full as they go and the slack gathers on the last
    // line, which a line-start rule can leave as short as "树。": take pieces off the end of the
    // line above while that line stays the longer of the two and the last still fits.
    TextLine& above = best[count - 2];
    TextLine& last = best[count - 1];
    std::vector<size_t> starts;  // where a line may start inside `above`, after its first character
    {
        size_t i = above.begin;
        char32_t prev = next(p, i);
        while (i < above.end) {
            size_t j = i;
            const char32_t c = next(p, j);
            if (mayStart(prev, c)) starts.push_back(i);
            prev = c;
            i = j;
        }
    }
    for (auto s = starts.rbegin(); s != starts.rend(); ++s) {
        const size_t aboveEnd = trimEnd(p, above.begin, *s);
        const float lastWidth = measure(p.substr(*s, last.end - *s));
        if (aboveEnd <= above.begin || lastWidth > hi || measure(p.substr(above.begin, aboveEnd - above.begin)) < lastWidth)
            break;
        above.end = aboveEnd;
        last.begin = *s;
    }
    return best;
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

std::string ellipsized(std::string_view line, float width, const std::function<float(std::string_view)>& measure) {
    if (measure(line) <= width) return std::string(line);
    static constexpr std::string_view Ellipsis = "\xE2\x80\xA6";
    // The character boundaries; the longest start that fits is found by halving.
    std::vector<size_t> ends;
    for (size_t i = 0; i < line.size();) {
        next(line, i);
        ends.push_back(i);
    }
    auto cut = [&](size_t n) {
        std::string s(line.substr(0, n == 0 ? 0 : ends[n - 1]));
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
        return s;
    };
    size_t lo = 0, hi = ends.size();  // a start of lo characters fits, one of hi does not
    while (hi - lo > 1) {
        const size_t mid = (lo + hi) / 2;
        if (measure(cut(mid) + std::string(Ellipsis)) <= width)
            lo = mid;
        else
            hi = mid;
    }
    return cut(lo) + std::string(Ellipsis);
}

}  // namespace grove
