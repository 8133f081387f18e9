#pragma once
// Local calendar date-time with millisecond resolution, counted from 0001-01-01 00:00:00
// (the "zero date-time"). Local time only: no time zone is carried.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace grove {

// A span between two date-times. The component accessors follow the usual clock reading
// (hours 0-23 of the span's day part, minutes 0-59, seconds 0-59); totals are whole counts.
struct TimeSpan {
    int64_t ms = 0;
    int days() const { return int(ms / 86400000); }
    int hours() const { return int(ms / 3600000 % 24); }
    int minutes() const { return int(ms / 60000 % 60); }
    int seconds() const { return int(ms / 1000 % 60); }
    int milliseconds() const { return int(ms % 1000); }
    double totalSeconds() const { return double(ms) / 1000.0; }
    double totalMinutes() const { return double(ms) / 60000.0; }
    auto operator<=>(const TimeSpan&) const = default;
};

class DateTime {
public:
    DateTime() = default;  // the zero date-time
    static DateTime fromParts(int year, int month, int day, int hour = 0, int minute = 0,
                              int second = 0, int millisecond = 0);
    static DateTime fromMilliseconds(int64_t msSinceZero) { DateTime d; d.ms_ = msSinceZero; return d; }
    // "YYYY-MM-DDTHH:MM:SS" with an optional ".mmm"; nullopt when malformed or out of range.
    static std::optional<DateTime> parseIso(std::string_view text);

    int year() const;
    int month() const;   // 1-12
    int day() const;     // 1-31
    int hour() const { return int(timeOfDay() / 3600000); }
    int minute() const { return int(timeOfDay() / 60000 % 60); }
    int second() const { return int(timeOfDay() / 1000 % 60); }
    int millisecond() const { return int(timeOfDay() % 1000); }
    int weekday() const;  // 0 Sunday ... 6 Saturday
    int64_t milliseconds() const { return ms_; }

    DateTime addMinutes(double minutes) const { return fromMilliseconds(ms_ + int64_t(minutes * 60000.0)); }
    DateTime addSeconds(double seconds) const { return fromMilliseconds(ms_ + int64_t(seconds * 1000.0)); }
    DateTime addMilliseconds(int64_t ms) const { return fromMilliseconds(ms_ + ms); }
    TimeSpan operator-(const DateTime& o) const { return TimeSpan{ms_ - o.ms_}; }
    auto operator<=>(const DateTime&) const = default;

    std::string toIso() const;  // "YYYY-MM-DDTHH:MM:SS"

private:
    int64_t timeOfDay() const { return ((ms_ % 86400000) + 86400000) % 86400000; }
    int64_t ms_ = 0;
};

// Text forms of a date-time in the app's two languages. Our own tables, so that they never
// depend on which C++ locales a machine happens to have.
namespace datefmt {
// English full weekday name, "Sunday" ... "Saturday".
std::string englishWeekday(int weekday);
// Custom pattern with the tokens yyyy yy MMMM MMM MM M dd d HH H hh h mm m ss s tt and
// literal text (anything else, or text in single quotes). language "Chinese" gives the
// Chinese month names ("12月") and AM/PM marks ("上午"/"下午"); any other value English.
std::string format(const DateTime& t, std::string_view pattern, std::string_view language);
// The locale's general date-and-time text: "12/22/2026 9:06:16 PM" in English,
// "2026/12/22 21:06:16" in Chinese.
std::string general(const DateTime& t, std::string_view language);
}  // namespace datefmt

}  // namespace grove
