/*
 * Decodes, measures, cuts and builds UTF-8 text on top of one strict decoder. The forward walks
 * add up the lengths decodeAt returns, which are at least 1 and never reach past the end, so a
 * walk stops exactly at the size. The backward step tests a candidate lead byte with the same
 * decoder, so both directions agree on where characters begin.
 */
#include "platform/Utf8.hpp"

namespace grove::utf8 {

Decoded decodeAt(std::string_view s, size_t i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    if (c < 0x80) return {c, 1, true};
    size_t n = 0;
    char32_t cp = 0, min = 0;
    // C0, C1 and F5 to FF begin no well-formed sequence, and 80 to BF only continue one, so all of
    // them fall through to the invalid result.
    if (c >= 0xC2 && c <= 0xDF) n = 2, cp = c & 0x1F, min = 0x80;
    else if (c >= 0xE0 && c <= 0xEF) n = 3, cp = c & 0x0F, min = 0x800;
    else if (c >= 0xF0 && c <= 0xF4) n = 4, cp = c & 0x07, min = 0x10000;
    else return {};
    if (i + n > s.size()) return {};
    for (size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return {};
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    // The lead byte alone cannot rule these out: E0 80 80 arrives as 0, ED A0 80 as 0xD800 and F4
    // 90 80 80 as 0x110000.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {};
    return {cp, n, true};
}

size_t sequenceLength(std::string_view s, size_t i) {
    const Decoded d = decodeAt(s, i);
    return d.valid ? d.length : 0;
}

bool isValid(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const Decoded d = decodeAt(s, i);
        if (!d.valid) return false;
        i += d.length;
    }
    return true;
}

size_t length(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++n) i += decodeAt(s, i).length;
    return n;
}

size_t offsetOf(std::string_view s, size_t n) {
    size_t i = 0;
    for (; i < s.size() && n > 0; --n) i += decodeAt(s, i).length;
    return i;
}

std::string_view cut(std::string_view s, size_t maxChars) { return s.substr(0, offsetOf(s, maxChars)); }

size_t previous(std::string_view s, size_t i) {
    if (i == 0) return 0;
    // Step back over at most three continuation bytes to a lead byte whose sequence ends at i.
    for (size_t back = 1; back <= 4 && back <= i; ++back) {
        const size_t start = i - back;
        const unsigned char c = static_cast<unsigned char>(s[start]);
        if ((c & 0xC0) != 0x80) {
            const Decoded d = decodeAt(s, start);
            // In C3 A9 80 with i = 3 the lead's sequence ends at 2, so the stray 80 is its own
            // character and the answer is 2.
            return d.valid && start + d.length == i ? start : i - 1;
        }
    }
    return i - 1;
}

void append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = Replacement;
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

std::string repaired(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const Decoded d = decodeAt(s, i);
        if (d.valid) out.append(s.substr(i, d.length));
        else append(out, Replacement);
        i += d.length;
    }
    return out;
}

}  // namespace grove::utf8
