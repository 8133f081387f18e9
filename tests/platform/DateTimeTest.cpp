/*
 * Checks the calendar arithmetic of DateTime, a count of milliseconds from 0001-01-01T00:00:00,
 * over the years 1 to 9999. Known dates go from parts to the count and back, and through ISO text.
 * One test then walks each day of the range against a calendar of its own, so a wrong leap rule
 * shows at the first day it shifts. The rest cover weekdays, spans, adding and refused text.
 */
#include "platform/DateTime.hpp"

#include <gtest/gtest.h>

namespace grove {
namespace {

// iso holds whole seconds only, so ms is checked apart from it.
struct Parts {
    int y, mo, d, h, mi, s, ms;
    const char* iso;
};

TEST(DateTime, PartsRoundTripThroughMillisecondsAndIso) {
    // The dates sit at the ends of the range and around leap days: 1600 and 2000 have a 29
    // February, 1900 does not.
    const Parts cases[] = {
        {1, 1, 1, 0, 0, 0, 0, "0001-01-01T00:00:00"},       {1, 12, 31, 12, 30, 15, 1, "0001-12-31T12:30:15"},
        {1600, 2, 29, 1, 2, 3, 4, "1600-02-29T01:02:03"},   {1900, 2, 28, 23, 59, 59, 999, "1900-02-28T23:59:59"},
        {1900, 3, 1, 0, 0, 0, 0, "1900-03-01T00:00:00"},    {1970, 1, 1, 0, 0, 0, 0, "1970-01-01T00:00:00"},
        {2000, 2, 29, 6, 7, 8, 9, "2000-02-29T06:07:08"},   {2024, 2, 29, 21, 6, 16, 250, "2024-02-29T21:06:16"},
        {2026, 12, 22, 21, 6, 16, 0, "2026-12-22T21:06:16"}, {9999, 12, 31, 23, 59, 59, 999, "9999-12-31T23:59:59"},
    };
    for (const Parts& c : cases) {
        SCOPED_TRACE(c.iso);
        const DateTime t = DateTime::fromParts(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
        EXPECT_EQ(t.year(), c.y);
        EXPECT_EQ(t.month(), c.mo);
        EXPECT_EQ(t.day(), c.d);
        EXPECT_EQ(t.hour(), c.h);
        EXPECT_EQ(t.minute(), c.mi);
        EXPECT_EQ(t.second(), c.s);
        EXPECT_EQ(t.millisecond(), c.ms);
        EXPECT_EQ(t.toIso(), c.iso);
        EXPECT_EQ(DateTime::fromMilliseconds(t.milliseconds()), t);
        const auto parsed = DateTime::parseIso(c.iso);
        ASSERT_TRUE(parsed.has_value());
        // The text carries no milliseconds, so parsing gives the start of that second: for
        // 23:59:59.999 the parsed value is 999 ms earlier.
        EXPECT_EQ(*parsed, t.addMilliseconds(-c.ms));
    }
}

TEST(DateTime, MillisecondsCountFromTheZeroDate) {
    EXPECT_EQ(DateTime().toIso(), "0001-01-01T00:00:00");
    EXPECT_EQ(DateTime::fromParts(1, 1, 2).milliseconds(), 86400000);
    EXPECT_EQ(DateTime::fromParts(1970, 1, 1).milliseconds(), 62135596800000LL);
    // 31 December 9999 is day 3652058 counted from day 0, so the count needs 64 bits.
    EXPECT_EQ(DateTime::fromParts(9999, 12, 31).milliseconds(), 3652058LL * 86400000);
    // Months past December carry into the next year.
    EXPECT_EQ(DateTime::fromParts(2026, 13, 1), DateTime::fromParts(2027, 1, 1));
    // Before the zero date the fields still read as a proper clock.
    const DateTime before = DateTime::fromMilliseconds(-1);
    // One millisecond before zero has to round down to the previous day, 31 December of year 0.
    // Division that cuts toward zero would leave it on day 0 with a negative time.
    EXPECT_EQ(before.year(), 0);
    EXPECT_EQ(before.month(), 12);
    EXPECT_EQ(before.day(), 31);
    EXPECT_EQ(before.hour(), 23);
    EXPECT_EQ(before.millisecond(), 999);
    // Day 0 is a Monday (1), so the day before it is a Sunday (0).
    EXPECT_EQ(before.weekday(), 0);
}

TEST(DateTime, EveryDayFollowsThePreviousOne) {
    static constexpr int kDaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int64_t last = DateTime::fromParts(9999, 12, 31).milliseconds() / 86400000;
    // The expected calendar starts at day 0, 1 January of year 1, a Monday.
    int y = 1, m = 1, d = 1, wd = 1;
    for (int64_t day = 0; day <= last; ++day) {
        // Half a day (43200000 ms) is added so that each day is read at noon, matching the hour 12
        // given to fromParts below.
        const DateTime t = DateTime::fromMilliseconds(day * 86400000 + 43200000);
        if (t.year() != y || t.month() != m || t.day() != d || t.weekday() != wd) {
            // FAIL leaves the test, so only the first wrong day is reported.
            FAIL() << "day " << day << " reads " << t.toIso() << " weekday " << t.weekday() << ", expected " << y
                   << "-" << m << "-" << d << " weekday " << wd;
        }
        if (DateTime::fromParts(y, m, d, 12).milliseconds() != t.milliseconds())
            FAIL() << "fromParts disagrees on " << t.toIso();
        const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
        // February 2024 gets 29 days, since 2024 divides by 4 and not by 100; February 1900 keeps
        // 28.
        const int length = m == 2 && leap ? 29 : kDaysInMonth[m - 1];
        wd = (wd + 1) % 7;
        if (++d > length) {
            d = 1;
            if (++m > 12) {
                m = 1;
                ++y;
            }
        }
    }
    // Stepping past 31 December 9999 carries the year once more, which shows the walk reached the
    // end.
    EXPECT_EQ(y, 10000);
}

TEST(DateTime, WeekdaysOfKnownDates) {
    struct Case {
        int y, m, d, weekday;
    };
    const Case cases[] = {{1, 1, 1, 1},     {1970, 1, 1, 4},  {2000, 1, 1, 6},  {2024, 1, 5, 5},
                          {2024, 2, 29, 4}, {2026, 12, 22, 2}, {2026, 12, 27, 0}, {9999, 12, 31, 5}};
    for (const Case& c : cases) {
        // The last millisecond of the day must still belong to that day's weekday.
        const DateTime t = DateTime::fromParts(c.y, c.m, c.d, 23, 59, 59, 999);
        EXPECT_EQ(t.weekday(), c.weekday) << t.toIso();
    }
}

TEST(DateTime, SpansAndAdding) {
    const DateTime start = DateTime::fromParts(2026, 12, 20, 18, 0, 0);
    const DateTime end = DateTime::fromParts(2026, 12, 22, 21, 6, 16, 250);
    const TimeSpan span = end - start;
    // The parts of a span are remainders, each below one of the next larger unit, while the totals
    // hold the whole span: here 183976.25 seconds.
    EXPECT_EQ(span.days(), 2);
    EXPECT_EQ(span.hours(), 3);
    EXPECT_EQ(span.minutes(), 6);
    EXPECT_EQ(span.seconds(), 16);
    EXPECT_EQ(span.milliseconds(), 250);
    EXPECT_DOUBLE_EQ(span.totalSeconds(), 2 * 86400 + 3 * 3600 + 6 * 60 + 16.25);
    EXPECT_DOUBLE_EQ(span.totalMinutes(), (2 * 86400 + 3 * 3600 + 6 * 60 + 16.25) / 60);
    EXPECT_LT(start, end);

    // 1.5 minutes is 90 seconds, so 23:59:00 passes midnight into the new year at 00:00:30.
    EXPECT_EQ(DateTime::fromParts(2024, 12, 31, 23, 59).addMinutes(1.5).toIso(), "2025-01-01T00:00:30");
    EXPECT_EQ(DateTime::fromParts(2024, 3, 1).addMinutes(-1).toIso(), "2024-02-29T23:59:00");
    EXPECT_EQ(DateTime::fromParts(2024, 3, 1).addSeconds(0.25).millisecond(), 250);
}

TEST(DateTime, ParseIsoRejectsMalformedText) {
    // Several of these have the 19 characters of a valid text, such as the one with a leading
    // space, so length alone cannot refuse them. A fraction of one or four digits is refused; the
    // three digits of .007 below are read as 7 ms.
    const char* bad[] = {
        "",
        "2026-12-22",
        "2026-12-22 21:06:16",
        "2026-12-22T21:06:16Z",
        "2026-12-22T21:06:16.5",
        "2026-12-22T21:06:16.1234",
        "2026-12-22T21:06:16,123",
        "2026-1a-22T21:06:16",
        "+026-12-22T21:06:16",
        " 2026-12-22T21:06:1",
        "0000-01-01T00:00:00",
        "2026-00-10T00:00:00",
        "2026-13-01T00:00:00",
        "2026-02-29T00:00:00",
        "1900-02-29T00:00:00",
        "2024-02-30T00:00:00",
        "2026-04-31T00:00:00",
        "2026-12-00T00:00:00",
        "2026-12-22T24:00:00",
        "2026-12-22T23:60:00",
        "2026-12-22T23:59:60",
    };
    for (const char* text : bad) EXPECT_FALSE(DateTime::parseIso(text).has_value()) << '"' << text << '"';

    const auto withMs = DateTime::parseIso("2024-02-29T23:59:59.007");
    ASSERT_TRUE(withMs.has_value());
    EXPECT_EQ(*withMs, DateTime::fromParts(2024, 2, 29, 23, 59, 59, 7));
}

}  // namespace
}  // namespace grove
