/*
 * Runs fixed dates through the pattern formatter, the general date-and-time form and the weekday
 * names, comparing whole strings. The language argument picks month names, day halves and, in the
 * general form, the field order and clock. An empty or unlisted language gives the English result.
 */
#include <gtest/gtest.h>

#include "platform/DateTime.hpp"

namespace grove {
namespace {

// Midnight and noon are the edges of the twelve-hour clock: hour 0 prints as 12 AM and hour 12 as
// 12 PM.
TEST(DateFormat, PatternsInBothLanguages) {
    const DateTime evening = DateTime::fromParts(2026, 12, 22, 21, 6, 16);
    const DateTime midnight = DateTime::fromParts(2024, 1, 5, 0, 7, 3);
    const DateTime noon = DateTime::fromParts(2024, 1, 5, 12, 0, 0);
    struct Case {
        DateTime t;
        const char* pattern;
        const char* language;
        const char* expected;
    };
    // Repeating a letter pads or lengthens its field: for 5 January, M/d gives 1/5 and MM-dd gives
    // 01-05. Quoted text and a character after a backslash are copied as they stand, and a quote
    // left open runs to the end. A lone y or t is copied too.
    const Case cases[] = {
        {evening, "MMM d,yyyy", "English", "Dec 22,2026"},
        {evening, "MMM d,yyyy", "Chinese", "12月 22,2026"},
        {midnight, "MMM d,yyyy", "English", "Jan 5,2024"},
        {midnight, "MMM d,yyyy", "Chinese", "1月 5,2024"},
        {midnight, "MMM d,yyyy", "", "Jan 5,2024"},
        {evening, "MMMM", "English", "December"},
        {evening, "MMMM", "Chinese", "12月"},
        {midnight, "yy-MM-dd HH:mm:ss", "English", "24-01-05 00:07:03"},
        {midnight, "yyyy/M/d H:m:s", "English", "2024/1/5 0:7:3"},
        {midnight, "hh:mm:ss tt", "English", "12:07:03 AM"},
        {midnight, "h tt", "Chinese", "12 上午"},
        {noon, "h tt", "English", "12 PM"},
        {noon, "h tt", "Chinese", "12 下午"},
        {evening, "hh:mm tt", "English", "09:06 PM"},
        {evening, "'day' d 'at' H", "English", "day 22 at 21"},
        {evening, "\\d=d", "English", "d=22"},
        {evening, "d 'open", "English", "22 open"},
        {evening, "y/t x", "English", "y/t x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(datefmt::format(c.t, c.pattern, c.language), c.expected) << c.pattern << " / " << c.language;
}

TEST(DateFormat, GeneralDateAndTime) {
    // The 900 ms must be dropped, not rounded: the expected second stays 16.
    const DateTime evening = DateTime::fromParts(2026, 12, 22, 21, 6, 16, 900);
    const DateTime morning = DateTime::fromParts(2024, 1, 5, 0, 7, 3);
    EXPECT_EQ(datefmt::general(evening, "English"), "12/22/2026 9:06:16 PM");
    EXPECT_EQ(datefmt::general(evening, "Chinese"), "2026/12/22 21:06:16");
    EXPECT_EQ(datefmt::general(morning, "English"), "1/5/2024 12:07:03 AM");
    EXPECT_EQ(datefmt::general(morning, "Chinese"), "2024/1/5 0:07:03");
    EXPECT_EQ(datefmt::general(morning, "French"), "1/5/2024 12:07:03 AM");
}

TEST(DateFormat, EnglishWeekdayNames) {
    const char* names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(datefmt::englishWeekday(i), names[i]);
    EXPECT_EQ(datefmt::englishWeekday(DateTime::fromParts(2026, 12, 22).weekday()), "Tuesday");
}

}  // namespace
}  // namespace grove
