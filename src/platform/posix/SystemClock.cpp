#include "platform/posix/SystemClock.hpp"

#include <chrono>
#include <ctime>

namespace grove {

DateTime SystemClock::now() const {
    using namespace std::chrono;
    const auto since = system_clock::now().time_since_epoch();
    const auto ms = duration_cast<milliseconds>(since).count();
    const std::time_t seconds = std::time_t(ms / 1000 - (ms % 1000 < 0));
    std::tm local{};
    if (!localtime_r(&seconds, &local)) {
        // No local time available: fall back to UTC.
        return DateTime::fromParts(1970, 1, 1).addMilliseconds(ms);
    }
    const int millis = int(((ms % 1000) + 1000) % 1000);
    // A leap second reads as the last second of its minute.
    const int sec = local.tm_sec > 59 ? 59 : local.tm_sec;
    return DateTime::fromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                               local.tm_min, sec, millis);
}

}  // namespace grove
