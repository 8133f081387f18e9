/*
 * Checks the JSON text helpers on the input they accept and refuse. Full parsing is tested for its
 * depth limit and its separate report of numbers too large to hold. Splitting an object is tested
 * for handing back decoded keys beside the raw text of each value.
 */
#include "platform/JsonText.hpp"

#include <gtest/gtest.h>

namespace grove {
namespace {

// Balanced brackets, so depth is the one thing that can be refused: nested(3) is "[[[]]]".
std::string nested(int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); }

TEST(JsonText, NestingIsRefusedPastTheLimitAndOnlyOutsideTexts) {
    EXPECT_TRUE(jsontext::parse(nested(jsontext::kMaxDepth)).has_value());
    std::string error;
    EXPECT_FALSE(jsontext::parse(nested(jsontext::kMaxDepth + 1), &error).has_value());
    EXPECT_NE(error.find("deeper than 64 levels"), std::string::npos) << error;
    // Half a million levels must come back as a plain refusal, without exhausting the stack.
    EXPECT_FALSE(jsontext::parse(nested(500000)).has_value());
    // Brackets inside texts, escaped quotes included, are text.
    const std::string text = "[\"" + std::string(1000, '[') + "\\\"" + std::string(1000, '{') + "\"]";
    EXPECT_TRUE(jsontext::parse(text).has_value());
    EXPECT_FALSE(jsontext::tooDeep(text));

    bool overflow = false;
    // 1e400 is past the largest double, about 1.8e308. The malformed "[1,]" afterwards must clear
    // the flag, which still holds true from this call.
    EXPECT_FALSE(jsontext::parse("[1e400]", &error, &overflow).has_value());
    EXPECT_TRUE(overflow);
    EXPECT_FALSE(jsontext::parse("[1,]", &error, &overflow).has_value());
    EXPECT_FALSE(overflow);
}

TEST(JsonText, SplitObjectGivesEachValueAsFound) {
    const auto members = jsontext::splitObject(" {\"a\" : [1, {\"b\": \"}\"}] ,\"c\\u00e9\":\"x,y\", \"d\": -1e400}\n");
    ASSERT_TRUE(members.has_value());
    ASSERT_EQ(members->size(), 3u);
    EXPECT_EQ((*members)[0].key, "a");
    EXPECT_EQ((*members)[0].value, "[1, {\"b\": \"}\"}]");
    EXPECT_EQ((*members)[1].key, "c\xc3\xa9");
    EXPECT_EQ((*members)[1].value, "\"x,y\"");
    EXPECT_EQ((*members)[2].value, "-1e400");
    EXPECT_TRUE(jsontext::splitObject("{}")->empty());

    for (const char* bad : {"", "[]", "{", "{\"a\"}", "{\"a\": }", "{\"a\": 1,}", "{\"a\": 1} x", "{a: 1}",
                            "{\"a\": \"open}", "{\"a\": [1}", "{\"a\": 1 \"b\": 2}"}) {
        std::string error;
        EXPECT_FALSE(jsontext::splitObject(bad, &error).has_value()) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    EXPECT_FALSE(jsontext::splitObject("{\"a\": " + nested(70000) + "}").has_value());
}

}  // namespace
}  // namespace grove
