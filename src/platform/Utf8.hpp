#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 text, read strictly: a byte that does not start a well-formed sequence (overlong,
// surrogate, past U+10FFFF, cut short) counts as one character of its own, U+FFFD, so every
// walk moves forward and no cut lands inside a character.
namespace grove::utf8 {

inline constexpr char32_t Replacement = 0xFFFD;

struct Decoded {
    char32_t cp = Replacement;
    size_t length = 1;  // bytes taken, 1 to 4; 1 for a broken byte
    bool valid = false;
};

// The character starting at byte `i` (i < s.size()).
Decoded decodeAt(std::string_view s, size_t i);

// Bytes of the well-formed sequence at `i`, or 0 when the byte there starts none.
size_t sequenceLength(std::string_view s, size_t i);

bool isValid(std::string_view s);

// Characters in `s`, a broken byte counting as one.
size_t length(std::string_view s);

// The byte offset of character number `n` (s.size() when there are fewer).
size_t offsetOf(std::string_view s, size_t n);

// The first `maxChars` characters of `s`.
std::string_view cut(std::string_view s, size_t maxChars);

// The start of the character before byte `i` (0 at the start); the walk back never passes
// more than three continuation bytes, so a broken byte stays a character of its own.
size_t previous(std::string_view s, size_t i);

void append(std::string& out, char32_t cp);

// `s` with every broken byte replaced by U+FFFD.
std::string repaired(std::string_view s);

}  // namespace grove::utf8
