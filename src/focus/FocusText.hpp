#pragma once
// The texts of the focus timer: the countdown, and the date-time texts of a record read back.
#include <optional>
#include <string>
#include <string_view>

#include "platform/DateTime.hpp"

namespace grove::focustext {

// The number of tree kinds: every per-kind list (tree window, result window, record row icons,
// tree options) has this many entries, in tree-id order.
constexpr int TreeKinds = 8;

// The remaining time as the timer shows it: "MM:SS", or "HH:MM:SS" when the hours component is
// not zero; each component whole (truncated) and at least two digits. Days are never shown.
std::string countdown(TimeSpan remaining);

// A record's time text read back: the general date-and-time text of either display language
// ("12/24/2026 9:41:27 PM" or "2026/12/24 21:41:27"). Nullopt for any other text.
std::optional<DateTime> parseGeneral(std::string_view text);

// The value of a record's ID or minutes: nullopt for any text that is not a plain integer.
std::optional<long long> plainInteger(std::string_view text);

}  // namespace grove::focustext
