// Fuzz target: the strict UTF-8 reader and the quoting of outside input for messages. Every walk
// moves forward and agrees with the others (decode, length, offsets, stepping back, cutting),
// well-formed characters encode back to their bytes, repair keeps the character count and gives
// valid text, and quoted text is valid and holds no control byte.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/SafeText.hpp"
#include "platform/Utf8.hpp"

namespace u = grove::utf8;

namespace {

bool printable(std::string_view s) {
    if (!u::isValid(s)) return false;
    for (size_t i = 0; i < s.size();) {
        const auto d = u::decodeAt(s, i);
        if (d.cp < 0x20 || (d.cp >= 0x7F && d.cp < 0xA0)) return false;
        i += d.length;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view s(reinterpret_cast<const char*>(data), size);
    size_t chars = 0;
    bool valid = true;
    for (size_t i = 0; i < s.size(); ++chars) {
        const auto d = u::decodeAt(s, i);
        if (d.length < 1 || d.length > 4 || i + d.length > s.size()) std::abort();
        if (d.valid != (u::sequenceLength(s, i) == d.length)) std::abort();
        if (!d.valid && (d.length != 1 || d.cp != u::Replacement)) std::abort();
        if (d.valid) {
            std::string back;
            u::append(back, d.cp);
            if (back != s.substr(i, d.length)) std::abort();
        }
        valid = valid && d.valid;
        // offsetOf walks from the start: checked at a few characters, or the check is quadratic.
        if ((chars < 4 || (chars & (chars - 1)) == 0) && u::offsetOf(s, chars) != i) std::abort();
        const size_t next = i + d.length;
        if (u::previous(s, next) != i) std::abort();
        i = next;
    }
    if (u::length(s) != chars || u::isValid(s) != valid || u::offsetOf(s, chars) != s.size()) std::abort();
    const std::string fixed = u::repaired(s);
    if (!u::isValid(fixed) || u::length(fixed) != chars || (valid && fixed != s)) std::abort();
    for (size_t n : {size_t(0), size_t(1), chars / 2, chars}) {
        const std::string_view c = u::cut(s, n);
        if (c != s.substr(0, u::offsetOf(s, n)) || u::length(c) != std::min(n, chars)) std::abort();
    }
    for (size_t maxChars : {size_t(200), size_t(3), size_t(0)}) {
        const std::string quoted = grove::safeText(s, maxChars);
        if (!printable(quoted)) std::abort();
    }
    return 0;
}
