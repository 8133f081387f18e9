#include "platform/SafeText.hpp"

#include <gtest/gtest.h>

namespace grove {
namespace {

TEST(SafeText, EscapesControlsAndBrokenUtf8AndCutsLongInput) {
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"plain words", "plain words"},
        {std::string("a\0b", 3), "a\\0b"},
        {"tab\there\nline\r", "tab\\there\\nline\\r"},
        {"\x1b[31mred\x7f", "\\x1B[31mred\\x7F"},
        {"中文 ok", "中文 ok"},
        {"\xff\xfe", "\\xFF\\xFE"},
        {"\xc3\x28", "\\xC3("},           // a lead byte without its continuation
        {"\xe4\xb8", "\\xE4\\xB8"},        // a sequence cut short
        {"\xc0\xaf", "\\xC0\\xAF"},        // an overlong form
        {"\xed\xa0\x80", "\\xED\\xA0\\x80"},  // a surrogate
        {"\xc2\x85", "\\xC2\\x85"},        // a C1 control (NEL)
    };
    for (const auto& c : cases) EXPECT_EQ(safeText(c.in), c.out) << c.in;

    EXPECT_EQ(safeText(std::string(200, 'x')), std::string(200, 'x'));
    EXPECT_EQ(safeText(std::string(201, 'x')), std::string(200, 'x') + "…");
    // Characters, not bytes: a cut never splits one.
    std::string wide;
    for (int i = 0; i < 250; ++i) wide += "时";
    std::string expected;
    for (int i = 0; i < 200; ++i) expected += "时";
    EXPECT_EQ(safeText(wide), expected + "…");
    EXPECT_EQ(safeText("abcdef", 3), "abc…");
}

}  // namespace
}  // namespace grove
