// Where wrapped text breaks: at spaces, between CJK characters, never with closing punctuation
// at the start of a line or opening punctuation at its end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/TextFlow.hpp"
#include "platform/Utf8.hpp"

namespace grove {
namespace {

// One unit per character, whatever its kind: the cases read as character counts.
float characters(std::string_view s) {
    float n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

std::vector<std::string> lines(const std::string& text, float width, bool balanced = false) {
    std::vector<std::string> out;
    for (const TextLine& l : balanced ? wrapBalanced(text, width, characters) : wrapParagraph(text, width, characters))
        out.push_back(text.substr(l.begin, l.end - l.begin));
    return out;
}

TEST(LineBreak, BreaksAtSpacesBetweenCjkAndKeepsPunctuationWithItsWord) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> want;
    } cases[] = {
        {"one two three", 7, {"one two", "three"}},
        {"one  two", 3, {"one", "two"}},                                   // spaces end no line
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},                         // a word wider than the line
        {"慢慢扎根才能长成大树", 4, {"慢慢扎根", "才能长成", "大树"}},    // no spaces needed
        {"慢慢扎根，才能长成大树。", 4, {"慢慢扎", "根，才能", "长成大", "树。"}},  // ，。 never start a line
        {"一二三？！四", 3, {"一二", "三？！", "四"}},                    // a run of closing marks stays together
        {"他说“好的”", 3, {"他说", "“好", "的”"}},                        // “ never ends a line
        {"专注 25 分钟", 5, {"专注 25", "分钟"}},
        {"Grove Clock 只把你的设置", 12, {"Grove Clock", "只把你的设置"}},
        {"", 5, {""}},
    };
    for (const Case& c : cases) EXPECT_EQ(lines(c.text, c.width), c.want) << c.text << " in " << c.width;
}

TEST(LineBreak, BalancedLinesKeepTheCountAndLeaveNoLoneWordWhereTheWidthAllows) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> want;
    } cases[] = {
        // Greedy leaves "grass." alone under three full lines.
        {"Nothing grows faster than the grass.", 13, {"Nothing grows", "faster than", "the grass."}},
        {"Slow roots hold tall trees", 20, {"Slow roots hold", "tall trees"}},
        // Chinese: greedy leaves "气。" alone; the rules still hold on the narrower lines.
        {"一小时的安静胜过一整天的忙乱和力气。", 16, {"一小时的安静胜过一", "整天的忙乱和力气。"}},
        {"慢慢扎根，才能长成大树。", 5, {"慢慢扎根，", "才能长成", "大树。"}},  // a full first line
        // Already even, one line, or a word wider than the line: as greedy breaks it.
        {"abc def", 3, {"abc", "def"}},
        {"one line only", 40, {"one line only"}},
        {"ab abcdefghij", 4, {"ab", "abcd", "efgh", "ij"}},
        {"", 5, {""}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> greedy = lines(c.text, c.width), balanced = lines(c.text, c.width, true);
        EXPECT_EQ(balanced, c.want) << c.text << " in " << c.width;
        EXPECT_EQ(balanced.size(), greedy.size()) << c.text;
        std::string joined;
        for (const std::string& l : balanced) {
            EXPECT_LE(characters(l), c.width) << c.text << ": " << l;
            joined += l;
        }
        std::string all = c.text;
        std::erase(all, ' ');
        std::erase(joined, ' ');
        EXPECT_EQ(joined, all) << c.text;  // nothing lost or repeated
    }
}

TEST(LineBreak, BalancedChineseKeepsTheLineStartRules) {
    // Every width from narrow to wide: no line starts with closing punctuation or ends with an
    // opening one, and the last line is not left with a scrap such as "气。".
    const std::string text = "「慢」不是停下，而是让根（看不见的部分）长得更深；心静了，时间就有了力气。";
    const std::u32string closers = U"，。！？、；：）」』", openers = U"（「『";
    auto first = [](const std::string& s) { return utf8::decodeAt(s, 0).cp; };
    auto last = [](const std::string& s) {
        size_t i = s.size() - 1;
        while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
        return utf8::decodeAt(s, i).cp;
    };
    for (float width = 3; width <= 20; ++width) {
        const std::vector<std::string> got = lines(text, width, true);
        ASSERT_FALSE(got.empty());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(closers.find(first(got[i])), std::u32string::npos) << width << ": " << got[i];
            EXPECT_EQ(openers.find(last(got[i])), std::u32string::npos) << width << ": " << got[i];
            EXPECT_LE(characters(got[i]), width) << got[i];
        }
        if (got.size() > 1) {
            EXPECT_GE(2 * characters(got.back()), width) << width << ": " << got.back();
        }
    }
}

TEST(LineBreak, BalancingCostsAFewGreedyPasses) {
    // A long paragraph evened out measures no more than a handful of greedy passes' worth.
    size_t measured = 0;
    const auto counting = [&](std::string_view s) {
        measured += s.size();
        return characters(s);
    };
    std::string words;
    while (words.size() < 20000) words += "focus calm time ";
    wrapParagraph(words, 60, counting);
    const size_t greedy = measured;
    measured = 0;
    const std::vector<TextLine> even = wrapBalanced(words, 60, counting);
    EXPECT_EQ(even.size(), wrapParagraph(words, 60, characters).size());
    EXPECT_LE(measured, 12 * greedy);
}

TEST(LineBreak, TheEstimateBreaksChineseLikeTheRenderer) {
    // CJK at 10 ems a line: broken between characters, where breaking only at spaces would
    // count one overlong line broken anywhere.
    const std::string text = "一小时的安静，胜过一整天的忙乱，慢慢扎根吧";
    EXPECT_EQ(wrappedLineCount(text, 10, 100), 3);  // 10, 10 and 1 characters
    EXPECT_EQ(wrappedLineCount("一二三四五六七八九十一二三四五六七八九十", 10, 100), 2);
}

TEST(LineBreak, WorkIsLinearInTheTextAndStopsAtTheLinesAsked) {
    // Characters measured in all, for texts far longer than a line: re-measuring the rest of
    // a long word for every line, or every prefix of a line, would be quadratic.
    size_t measured = 0;
    const auto counting = [&](std::string_view s) {
        measured += s.size();
        return characters(s);
    };
    std::string words;
    while (words.size() < 200000) words += "focus calm time ";
    struct Case {
        const char* name;
        std::string text;
        size_t lines;
    } cases[] = {
        {"one long word", std::string(200000, 'a'), 5000},
        {"words", words, 0},
        {"chinese", [] {
             std::string t;
             while (t.size() < 200000) t += "慢慢扎根，才能长成大树。";
             return t;
         }(), 0},
    };
    for (const Case& c : cases) {
        measured = 0;
        const std::vector<TextLine> all = wrapParagraph(c.text, 40, counting);
        EXPECT_LE(measured, 40 * c.text.size()) << c.name;
        if (c.lines) {
            EXPECT_EQ(all.size(), c.lines) << c.name;
        }
        size_t covered = 0;
        for (const TextLine& l : all) {
            EXPECT_LE(characters(std::string_view(c.text).substr(l.begin, l.end - l.begin)), 40) << c.name;
            EXPECT_GE(l.begin, covered) << c.name;
            covered = l.end;
        }
        EXPECT_GE(covered + 4, c.text.size()) << c.name;  // all of it, trailing space aside

        // Three lines asked: the same first three, for the work of a few lines.
        measured = 0;
        const std::vector<TextLine> first = wrapParagraph(c.text, 40, counting, 3);
        ASSERT_EQ(first.size(), 3u) << c.name;
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(first[i].end, all[i].end) << c.name << " " << i;
        EXPECT_LE(measured, 3 * 40 * 40u) << c.name;
    }
    EXPECT_GT(wrappedLineCount(std::string(200000, 'a'), 10, 100), 1000);
}

TEST(Ellipsis, ALineTooWideEndsWithWholeCharactersAndTheMark) {
    // Widths in characters; "…" counts one.
    struct Case {
        const char* text;
        float width;
        const char* want;
    } cases[] = {
        {"Work out early", 14, "Work out early"},  // fits: unchanged
        {"Work out early", 11, "Work out e\u2026"},
        {"Work out early", 10, "Work out\u2026"},  // no space before the mark
        {"早上跑步去公园", 5, "早上跑步\u2026"},   // whole CJK characters
        {"Swim", 1, "\u2026"},                     // room for the mark alone
        {"Swim", 0.5f, "\u2026"},                  // or less
    };
    for (const Case& c : cases) EXPECT_EQ(ellipsized(c.text, c.width, characters), c.want) << c.text << " in " << c.width;
}

TEST(Ellipsis, ALongLineCostsAFewMeasures) {
    int measures = 0;
    const auto counting = [&](std::string_view s) {
        ++measures;
        return characters(s);
    };
    const std::string shown = ellipsized(std::string(100000, 'a'), 20, counting);
    EXPECT_EQ(shown, std::string(19, 'a') + "\u2026");
    EXPECT_LE(measures, 20);
}

}  // namespace
}  // namespace grove
