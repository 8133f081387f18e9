/*
 * Turns times into timer text and reads record texts back without throwing: a text that does not
 * fit gives nullopt. Date parsing splits on spaces, then on slashes and colons, and checks every
 * field before a DateTime is built.
 */
#include "focus/FocusText.hpp"

#include <charconv>
#include <vector>

#include "faces/TwoDigits.hpp"

namespace grove::focustext {

namespace {

// Splits on any of `seps`, keeping empty fields so that doubled separators are refused.
std::vector<std::string_view> split(std::string_view s, std::string_view seps) {
    std::vector<std::string_view> out;
    size_t from = 0;
    // Runs one step past the end, so the end closes the last field: "a//b" gives "a", "" and "b",
    // and an empty text gives one empty field.
    for (size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || seps.find(s[i]) != std::string_view::npos) {
            out.push_back(s.substr(from, i - from));
            from = i + 1;
        }
    }
    return out;
}

std::optional<int> number(std::string_view s, size_t minDigits, size_t maxDigits) {
    if (s.size() < minDigits || s.size() > maxDigits) return std::nullopt;
    int v = 0;
    // Digits only, so a sign is refused here although from_chars would take a minus. The callers
    // allow at most four digits, so the conversion below cannot overflow an int.
    for (char c : s)
        if (c < '0' || c > '9') return std::nullopt;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

bool validDay(int y, int mo, int d) {
    if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1) return false;
    static const int len[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // A true condition adds one day: February has 29 days in 2028 but 28 in 2100, which divides by
    // 100 and not by 400.
    return d <= len[mo - 1] + (mo == 2 && leap);
}

}  // namespace

std::string countdown(TimeSpan remaining) {
    const std::string ms = twoDigits(remaining.minutes()) + ":" + twoDigits(remaining.seconds());
    return remaining.hours() != 0 ? twoDigits(remaining.hours()) + ":" + ms : ms;
}

std::optional<DateTime> parseGeneral(std::string_view text) {
    const auto parts = split(text, " ");
    if (parts.size() != 2 && parts.size() != 3) return std::nullopt;
    const auto date = split(parts[0], "/");
    const auto time = split(parts[1], ":");
    if (date.size() != 3 || time.size() != 3) return std::nullopt;
    std::optional<int> y, mo, d, h, mi, s;
    // The number of parts alone tells the two forms apart; a third part must be AM or PM.
    const bool english = parts.size() == 3;
    if (english) {  // M/d/yyyy h:mm:ss tt
        mo = number(date[0], 1, 2), d = number(date[1], 1, 2), y = number(date[2], 4, 4);
        h = number(time[0], 1, 2);
    } else {  // yyyy/M/d H:mm:ss
        y = number(date[0], 4, 4), mo = number(date[1], 1, 2), d = number(date[2], 1, 2);
        h = number(time[0], 1, 2);
    }
    mi = number(time[1], 2, 2), s = number(time[2], 2, 2);
    if (!y || !mo || !d || !h || !mi || !s || !validDay(*y, *mo, *d) || *mi > 59 || *s > 59) return std::nullopt;
    int hour = *h;
    if (english) {
        if (hour < 1 || hour > 12) return std::nullopt;
        // Twelve wraps to zero first: 12 AM becomes 0, 12 PM becomes 12 and 9 PM becomes 21.
        if (parts[2] == "AM")
            hour %= 12;
        else if (parts[2] == "PM")
            hour = hour % 12 + 12;
        else
            return std::nullopt;
    } else if (hour > 23) {
        return std::nullopt;
    }
    return DateTime::fromParts(*y, *mo, *d, hour, *mi, *s);
}

std::optional<long long> plainInteger(std::string_view text) {
    long long v = 0;
    const char* b = text.data();
    const char* e = b + text.size();
    auto [p, ec] = std::from_chars(b, e, v);
    // All the text must be used, so "25x" and " 25" fail, as does a value too large for long long;
    // "-5" is accepted.
    if (ec != std::errc() || p != e || text.empty()) return std::nullopt;
    return v;
}

}  // namespace grove::focustext
