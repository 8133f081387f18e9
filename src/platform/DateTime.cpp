/*
 * Converts between a single millisecond count from 0001-01-01 and calendar fields, ISO text and
 * patterned text. Dates pass through a day number relative to 1970, which the two civil-date
 * helpers turn into year, month and day and back. Division rounds downward throughout that path,
 * so counts before the zero date still land on the right day. Parsing checks every field before
 * building a date, while fromParts accepts overflowing parts and carries them.
 */
#include "platform/DateTime.hpp"

#include <array>
#include <cstdio>

namespace grove {

namespace {

constexpr int64_t kMsPerDay = 86400000;
// Days from 1970-01-01 back to 0001-01-01 in the proleptic Gregorian calendar.
constexpr int64_t kZeroToUnixDays = 719162;

// Rounds toward minus infinity, where plain division rounds toward zero: floorDiv(-1, 7) is -1 and
// floorMod(-1, 7) is 6. Both are meant for a positive divisor.
constexpr int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
constexpr int64_t floorMod(int64_t a, int64_t b) { return a - floorDiv(a, b) * b; }

// Days since 1970-01-01 of a civil date (H. Hinnant's algorithm, valid for any year).
constexpr int64_t daysFromCivil(int64_t y, int m, int d) {
    // January and February count as the end of the previous year, so the leap day falls last and
    // never shifts a later month.
    y -= m <= 2;
    const int64_t era = floorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    // Day of the March-based year, from 0: 1 March gives 0, and 1 January gives (153 * 10 + 2) / 5
    // = 306.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 moves the origin from 0000-03-01 to
    // 1970-01-01. For 1970-01-01, era 4 and day 135080 within it give 584388 + 135080 - 719468 =
    // 0.
    return era * 146097 + doe - 719468;
}

struct Civil {
    int64_t year;
    int month;
    int day;
};

// The inverse of daysFromCivil, working back from era to year, then to the March-based month and
// day.
constexpr Civil civilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = floorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    // The divisions take out leap days before dividing by 365. The last term matters on the era's
    // final day: doe 146096 gives 145999 / 365 = 399, where without it the result would be 400, a
    // year too many.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = int(doy - (153 * mp + 2) / 5 + 1);
    // mp runs from 0 for March to 11 for February, so 10 and 11 become months 1 and 2, and the
    // return then adds the year that the March-based count held back.
    const int m = int(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (m <= 2), m, d};
}

// Ties the offset to the conversion at compile time, so changing one without the other stops the
// build.
static_assert(daysFromCivil(1, 1, 1) == -kZeroToUnixDays);

// Rounding down puts -1 ms on the day before the zero date, 0000-12-31, instead of on day 0.
Civil civilOf(int64_t ms) { return civilFromDays(floorDiv(ms, kMsPerDay) - kZeroToUnixDays); }

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1 to 12, because it indexes the table directly.
int daysInMonth(int y, int m) {
    static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : kDays[size_t(m - 1)];
}

// Reads exactly `count` decimal digits at `pos`; -1 when any is missing.
int digitsAt(std::string_view text, size_t pos, size_t count) {
    if (pos + count > text.size()) return -1;
    int value = 0;
    for (size_t i = pos; i < pos + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// The width is a minimum: a longer number is written in full, and a minus sign takes up one of the
// places.
std::string padded(int64_t value, int width) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*lld", width, static_cast<long long>(value));
    return buf;
}

}  // namespace

DateTime DateTime::fromParts(int year, int month, int day, int hour, int minute, int second,
                             int millisecond) {
    // Months beyond 1-12 carry into the year; the other parts simply add up.
    const int64_t y = int64_t(year) + floorDiv(int64_t(month) - 1, 12);
    // Month 14 of 2023 becomes February 2024, and month 0 becomes December of the year before.
    const int m = int(floorMod(int64_t(month) - 1, 12)) + 1;
    // Days are counted on from the first of the month, so 31 April becomes 1 May and day 0 is the
    // last day of the previous month.
    const int64_t days = daysFromCivil(y, m, 1) + kZeroToUnixDays + (int64_t(day) - 1);
    return fromMilliseconds(days * kMsPerDay + int64_t(hour) * 3600000 + int64_t(minute) * 60000 +
                            int64_t(second) * 1000 + millisecond);
}

std::optional<DateTime> DateTime::parseIso(std::string_view text) {
    // The length test comes first because it makes the fixed positions read below valid.
    if (text.size() != 19 && text.size() != 23) return std::nullopt;
    if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    const int y = digitsAt(text, 0, 4), mo = digitsAt(text, 5, 2), d = digitsAt(text, 8, 2);
    const int h = digitsAt(text, 11, 2), mi = digitsAt(text, 14, 2), s = digitsAt(text, 17, 2);
    int ms = 0;
    if (text.size() == 23) {
        if (text[19] != '.') return std::nullopt;
        ms = digitsAt(text, 20, 3);
    }
    // The lower bounds also catch the -1 of an unreadable field. Year 0000 and second 60 are
    // refused.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 ||
        s > 59 || ms < 0)
        return std::nullopt;
    // Must follow the month check, since the month indexes a table. Without it, 2023-02-29 would
    // carry into 1 March.
    if (d > daysInMonth(y, mo)) return std::nullopt;
    return fromParts(y, mo, d, h, mi, s, ms);
}

int DateTime::year() const { return int(civilOf(ms_).year); }
int DateTime::month() const { return civilOf(ms_).month; }
int DateTime::day() const { return civilOf(ms_).day; }

// Adding 1 turns Monday's day 0 into weekday 1, and the floored remainder keeps earlier days
// within 0 to 6.
int DateTime::weekday() const {
    // Day 0, 0001-01-01, was a Monday.
    return int(floorMod(floorDiv(ms_, kMsPerDay) + 1, 7));
}

// Milliseconds are dropped, so parsing this text again gives the start of the same second.
std::string DateTime::toIso() const {
    const Civil c = civilOf(ms_);
    return padded(c.year, 4) + "-" + padded(c.month, 2) + "-" + padded(c.day, 2) + "T" +
           padded(hour(), 2) + ":" + padded(minute(), 2) + ":" + padded(second(), 2);
}

namespace datefmt {

namespace {

constexpr std::array<const char*, 12> kMonthShort{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<const char*, 12> kMonthLong{"January", "February", "March",     "April",
                                                 "May",     "June",     "July",      "August",
                                                 "September", "October", "November", "December"};
constexpr std::array<const char*, 7> kWeekdays{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                               "Thursday", "Friday", "Saturday"};

// Longest tokens first, so "MMMM" is never read as "MM" twice.
constexpr std::array<std::string_view, 17> kTokens{"yyyy", "MMMM", "MMM", "yy", "MM", "dd", "HH", "hh",
                                                   "mm",   "ss",   "tt",  "M",  "d",  "H",  "h",  "m",
                                                   "s"};

// The token must be an entry of kTokens, as whatever matches no test is treated as "tt".
std::string expand(const DateTime& t, std::string_view token, bool chinese) {
    // Midnight and noon both read 12, and 13 reads 1.
    const int hour12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    if (token == "yyyy") return padded(t.year(), 4);
    if (token == "yy") return padded(floorMod(t.year(), 100), 2);
    if (token == "MMMM" || token == "MMM") {
        // The long and short month tokens give the same Chinese text.
        if (chinese) return std::to_string(t.month()) + "月";
        return token == "MMMM" ? kMonthLong[size_t(t.month() - 1)] : kMonthShort[size_t(t.month() - 1)];
    }
    if (token == "MM") return padded(t.month(), 2);
    if (token == "M") return std::to_string(t.month());
    if (token == "dd") return padded(t.day(), 2);
    if (token == "d") return std::to_string(t.day());
    if (token == "HH") return padded(t.hour(), 2);
    if (token == "H") return std::to_string(t.hour());
    if (token == "hh") return padded(hour12, 2);
    if (token == "h") return std::to_string(hour12);
    if (token == "mm") return padded(t.minute(), 2);
    if (token == "m") return std::to_string(t.minute());
    if (token == "ss") return padded(t.second(), 2);
    if (token == "s") return std::to_string(t.second());
    // "tt"
    if (chinese) return t.hour() < 12 ? "上午" : "下午";
    return t.hour() < 12 ? "AM" : "PM";
}

}  // namespace

// Numbers outside 0 to 6 wrap around: 7 is Sunday and -1 is Saturday.
std::string englishWeekday(int weekday) { return kWeekdays[size_t(floorMod(weekday, 7))]; }

// At 21:06, "h:mm tt" gives "9:06 PM". Token letters inside ordinary words are replaced too, so
// such words need quotes.
std::string format(const DateTime& t, std::string_view pattern, std::string_view language) {
    const bool chinese = language == "Chinese";
    std::string out;
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '\'' || c == '"') {
            // Quoted literal; an unterminated quote runs to the end.
            const size_t end = pattern.find(c, i + 1);
            const size_t stop = end == std::string_view::npos ? pattern.size() : end;
            out.append(pattern.substr(i + 1, stop - i - 1));
            // Steps past the closing quote if there is one, so an empty pair of quotes adds
            // nothing.
            i = stop == pattern.size() ? stop : stop + 1;
            continue;
        }
        // The character after a backslash is copied as it stands, even a token letter or a quote.
        // A backslash at the very end is copied itself.
        if (c == '\\' && i + 1 < pattern.size()) {
            out.push_back(pattern[i + 1]);
            i += 2;
            continue;
        }
        bool matched = false;
        for (std::string_view token : kTokens) {
            if (pattern.substr(i, token.size()) == token) {
                out += expand(t, token, chinese);
                i += token.size();
                matched = true;
                break;
            }
        }
        // Copies one byte and moves on, which keeps the loop advancing and passes multi-byte
        // characters through intact.
        if (!matched) out.push_back(pattern[i++]);
    }
    return out;
}

// Slashes, colons and spaces match no token and so appear unchanged.
std::string general(const DateTime& t, std::string_view language) {
    if (language == "Chinese") return format(t, "yyyy/M/d H:mm:ss", language);
    return format(t, "M/d/yyyy h:mm:ss tt", language);
}

}  // namespace datefmt

}  // namespace grove
