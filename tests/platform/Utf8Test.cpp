/*
 * Checks UTF-8 handling on well-formed and broken text. A table runs each string through counting,
 * validating, cutting and repairing, then walks it in both directions; a second test encodes code
 * points and decodes them again. Throughout, a byte that belongs to no valid sequence counts as
 * one character and is repaired to one U+FFFD.
 */
#include "platform/Utf8.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace grove {
namespace {

TEST(Utf8, CountsCutsAndStepsByCharacterWithBrokenBytesAsOne) {
    const struct {
        std::string text;
        size_t length;
        bool valid;
        std::string firstTwo;
        std::string repaired;
    } cases[] = {
        {"", 0, true, "", ""},
        {"abc", 3, true, "ab", "abc"},
        {"时间x", 3, true, "时间", "时间x"},
        {"a\xF0\x9F\x8C\xB3", 2, true, "a\xF0\x9F\x8C\xB3", "a\xF0\x9F\x8C\xB3"},  // a four-byte character
        {"\xE4\xB8", 2, false, "\xE4\xB8", "\xEF\xBF\xBD\xEF\xBF\xBD"},             // cut short
        {"\xC0\xAFz", 3, false, "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBDz"},           // overlong
        {"\xED\xA0\x80", 3, false, "\xED\xA0", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
        {"\xF4\x90\x80\x80", 4, false, "\xF4\x90", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8::length(c.text), c.length) << c.text;
        EXPECT_EQ(utf8::isValid(c.text), c.valid) << c.text;
        EXPECT_EQ(std::string(utf8::cut(c.text, 2)), c.firstTwo) << c.text;
        EXPECT_EQ(utf8::repaired(c.text), c.repaired) << c.text;
        // Walking back visits the same boundaries as walking forward.
        std::vector<size_t> forward, backward;
        for (size_t i = 0; i < c.text.size(); i += utf8::decodeAt(c.text, i).length) forward.push_back(i);
        // Each step back is put at the front, so "时间x" collects 6, 3, 0 as 0, 3, 6, matching the
        // forward walk. An empty text leaves both lists empty.
        for (size_t i = c.text.size(); i > 0;) backward.insert(backward.begin(), i = utf8::previous(c.text, i));
        EXPECT_EQ(forward, backward) << c.text;
    }
}

TEST(Utf8, EncodesWhatItDecodes) {
    // These encode to 1, 2, 3, 4 and 4 bytes; the last is the highest code point Unicode has.
    for (char32_t cp : {char32_t(0x41), char32_t(0xE9), char32_t(0x65F6), char32_t(0x1F333), char32_t(0x10FFFF)}) {
        std::string s;
        utf8::append(s, cp);
        const utf8::Decoded d = utf8::decodeAt(s, 0);
        EXPECT_TRUE(d.valid);
        EXPECT_EQ(d.cp, cp);
        EXPECT_EQ(d.length, s.size());
    }
    std::string s;
    // A lone surrogate has no valid UTF-8 form, so U+FFFD is appended in its place.
    utf8::append(s, 0xD800);
    EXPECT_EQ(s, "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace grove
