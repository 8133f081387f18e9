/*
 * Holds one stored time, which stays put until it is replaced or shifted.
 */
#include "platform/headless/ManualClock.hpp"

namespace grove {

ManualClock::ManualClock(DateTime start) : now_(start) {}

DateTime ManualClock::now() const { return now_; }

void ManualClock::set(DateTime t) { now_ = t; }

void ManualClock::advance(double seconds) { now_ = now_.addSeconds(seconds); }

}  // namespace grove
