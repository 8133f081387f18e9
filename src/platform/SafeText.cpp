/*
 * Rewrites text one character at a time for display: ASCII is escaped by value, and everything
 * else is kept only if utf8::decodeAt accepts it as a printable sequence.
 */
#include "platform/SafeText.hpp"

#include <cstdio>

#include "platform/Utf8.hpp"

namespace grove {

namespace {

// The length of the UTF-8 sequence at s[i], or 0 when the bytes there are not one; C1 control
// characters are escaped like the C0 ones.
size_t sequenceLength(std::string_view s, size_t i) {
    // C1 controls are valid UTF-8, yet 0 sends them down the same path as broken bytes: C2 85
    // comes out as \xC2\x85.
    const utf8::Decoded d = utf8::decodeAt(s, i);
    if (!d.valid || (d.cp >= 0x80 && d.cp <= 0x9F)) return 0;
    return d.length;
}

void appendHex(std::string& out, unsigned char c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\x%02X", c);
    out += buf;
}

}  // namespace

std::string safeText(std::string_view text, size_t maxChars) {
    std::string out;
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); ++chars) {
        // Tested only while input remains, so a text of exactly maxChars is not cut. Input
        // characters are counted, so an escape such as \x1B counts as one.
        if (chars == maxChars) {
            out += "\xE2\x80\xA6";  // …
            break;
        }
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            switch (c) {
                case '\0': out += "\\0"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                default:
                    if (c < 0x20 || c == 0x7F) appendHex(out, c);
                    else out += char(c);
            }
            ++i;
            continue;
        }
        const size_t n = sequenceLength(text, i);
        if (n == 0) {
            appendHex(out, c);
            ++i;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}

}  // namespace grove
